#pragma once
// libzip, opened the first time an archive is read or written. A level opens none, and
// libzip brings OpenSSL's libcrypto along: linked into the binary, the two would cost about
// 1.5 MB of resident memory from start, loaded and relocated whether used or not.
#include <zip.h>

#include <string>

namespace engine {

// Every libzip function the engine calls, written once: the struct's members and the
// symbols looked up are both made from this list.
// clang-format off
#define ZK_ZIP_FUNCTIONS(X)                                                                    \
  X(zip_open) X(zip_open_from_source) X(zip_close) X(zip_discard) X(zip_strerror)              \
  X(zip_get_num_entries) X(zip_get_name) X(zip_stat_index) X(zip_file_get_external_attributes) \
  X(zip_fopen_index) X(zip_fread) X(zip_fclose) X(zip_file_strerror)                           \
  X(zip_source_buffer) X(zip_source_buffer_create) X(zip_source_free) X(zip_file_add)          \
  X(zip_set_file_compression) X(zip_file_set_dostime) X(zip_file_set_external_attributes)      \
  X(zip_error_init) X(zip_error_init_with_code) X(zip_error_strerror) X(zip_error_fini)
// clang-format on

struct ZipLibrary {
  // The process's one copy, opened on the first call; nullptr when libzip cannot be loaded
  // (logged once, with the reason in `loadError`).
  static const ZipLibrary* get();
  static std::string loadError();

#define ZK_ZIP_MEMBER(name) decltype(&::name) name = nullptr;
  ZK_ZIP_FUNCTIONS(ZK_ZIP_MEMBER)
#undef ZK_ZIP_MEMBER
};

}  // namespace engine
