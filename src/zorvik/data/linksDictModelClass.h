#pragma once
#include <string>

// One entry of the link list file.
struct linksDictModelClass {
  std::string name;
  std::string link;
};
