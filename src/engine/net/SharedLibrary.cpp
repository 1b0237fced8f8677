/*
 * Loads a library and finds its functions, keeping the first failure as the lasting error text.
 */
#include "engine/net/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : "cannot open " + soname_;
  }
}

void* SharedLibrary::symbol(const char* name) {
  void* found = handle_ ? dlsym(handle_, name) : nullptr;
  // After a failed open, the reason recorded there stays.
  if (!found && error_.empty()) error_ = soname_ + " has no " + name;
  return found;
}

}  // namespace engine
