# platform/: the operating-system services.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_PLATFORM_SOURCES
  platform/byte_source.cpp
  platform/byte_source.h
  platform/creation_means.cpp
  platform/creation_means.h
  platform/executable_file.cpp
  platform/executable_file.h
  platform/file_attributes.h
  platform/file_identity.cpp
  platform/file_identity.h
  platform/file_stamp.cpp
  platform/file_stamp.h
  platform/file_times.cpp
  platform/file_times.h
  platform/filetime.cpp
  platform/filetime.h
  platform/find_data.cpp
  platform/find_data.h
  platform/folder_entries.cpp
  platform/folder_entries.h
  platform/folder_names.cpp
  platform/folder_names.h
  platform/free_memory.cpp
  platform/free_memory.h
  platform/hresult.h
  platform/mapped_file.cpp
  platform/mapped_file.h
  platform/mapping_guard.cpp
  platform/mapping_guard.h
  platform/non_copyable.h
  platform/path_at.cpp
  platform/path_at.h
  platform/path_rules.cpp
  platform/path_rules.h
  platform/print_spooler.cpp
  platform/print_spooler.h
  platform/processors.cpp
  platform/processors.h
  platform/real_path.cpp
  platform/real_path.h
  platform/replacing_file.cpp
  platform/replacing_file.h
  platform/rooted_tree.cpp
  platform/rooted_tree.h
  platform/share_out.h
  platform/statx_time.cpp
  platform/statx_time.h
  platform/system_error.cpp
  platform/system_error.h
  platform/thread_memory.cpp
  platform/thread_memory.h
  platform/unique_fd.cpp
  platform/unique_fd.h
)
