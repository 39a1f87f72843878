# core/: what the whole program shares below its windows: the process state, the settings values,
# the command record and its routing, the menu tables, recent files, the document, translations;
# and, for the readers too, the letter case of names and the icon record they hand on.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_READERS_SOURCES
  core/ascii_case.h
  core/file_icon.h
)

list(APPEND TAVREL_MODEL_SOURCES
  core/cmd_target.cpp
  core/cmd_target.h
  core/command.h
  core/command_host.h
  core/command_table.cpp
  core/command_table.h
  core/display_formats.h
  core/english_plurals.h
  core/process_state.cpp
  core/process_state.h
  core/recent_files.cpp
  core/recent_files.h
  core/settings.cpp
  core/settings.h
  core/settings_bytes.cpp
  core/settings_bytes.h
  core/status_line.h
  core/tavrel_doc.cpp
  core/tavrel_doc.h
  core/translations.cpp
  core/translations.h
  core/window_placement.cpp
  core/window_placement.h
  core/write_failure_text.cpp
  core/write_failure_text.h
)
