#pragma once
// A system library opened with dlopen when first needed and never closed (its functions
// may be called until the process ends), and its functions looked up by name. Libraries
// loaded this way cost nothing in a run that never uses them.
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens `soname` (resolving everything now, keeping its symbols to itself); when that
  // fails, error() says why.
  explicit SharedLibrary(const char* soname);

  bool isOpen() const { return handle_ != nullptr; }
  // Looks `name` up into `out`; false when the library lacks it. The first failure is kept
  // in error().
  template <typename F>
  bool bind(const char* name, F& out) {
    out = reinterpret_cast<F>(symbol(name));
    return out != nullptr;
  }
  const std::string& error() const { return error_; }

 private:
  void* symbol(const char* name);

  std::string soname_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
