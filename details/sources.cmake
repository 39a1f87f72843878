# details/: the PE readers, file types and the File Details sheet.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_READERS_SOURCES
  details/byte_reader.h
  details/dependent_row.h
  details/elf_file.cpp
  details/elf_file.h
  details/elf_layout.h
  details/elf_search.cpp
  details/elf_search.h
  details/elf_source.cpp
  details/elf_source.h
  details/exe_image.cpp
  details/exe_image.h
  details/icon_extract.cpp
  details/icon_extract.h
  details/icon_group.cpp
  details/icon_group.h
  details/icon_image.cpp
  details/icon_image.h
  details/import_names.cpp
  details/import_names.h
  details/lower_case_path.cpp
  details/lower_case_path.h
  details/machine_name.cpp
  details/machine_name.h
  details/module_list.cpp
  details/module_list.h
  details/module_search.cpp
  details/module_search.h
  details/pe_layout.h
  details/resource_directory.cpp
  details/resource_directory.h
  details/user_language.cpp
  details/user_language.h
  details/utf16.cpp
  details/utf16.h
  details/version_block.cpp
  details/version_block.h
  details/version_info.cpp
  details/version_info.h
)

list(APPEND TAVREL_MODEL_SOURCES
  details/elf_dependent_rows.cpp
  details/elf_dependent_rows.h
  details/elf_version_rows.cpp
  details/elf_version_rows.h
  details/examined_file.cpp
  details/examined_file.h
  details/file_dependent_rows.cpp
  details/file_dependent_rows.h
  details/file_general_text.cpp
  details/file_general_text.h
  details/file_version_page_data.cpp
  details/file_version_page_data.h
  details/type_icon.cpp
  details/type_icon.h
)

list(APPEND TAVREL_WIDGETS_SOURCES
  details/details_commands.cpp
  details/details_commands.h
  details/file_dependent_page.cpp
  details/file_dependent_page.h
  details/file_details.cpp
  details/file_details.h
  details/file_details_label.cpp
  details/file_details_label.h
  details/file_details_list.cpp
  details/file_details_list.h
  details/file_details_page.cpp
  details/file_details_page.h
  details/file_general_page.cpp
  details/file_general_page.h
  details/file_version_page.cpp
  details/file_version_page.h
)
