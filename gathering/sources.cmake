# gathering/: Open Files, Open Folder and the walk, drops and file list files.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_MODEL_SOURCES
  gathering/dialog_filter.cpp
  gathering/dialog_filter.h
  gathering/dropped_paths.cpp
  gathering/dropped_paths.h
  gathering/file_list_file.cpp
  gathering/file_list_file.h
  gathering/file_names.cpp
  gathering/file_names.h
  gathering/gather_sources.cpp
  gathering/gather_sources.h
  gathering/gather_walk.cpp
  gathering/gather_walk.h
  gathering/gatherer.cpp
  gathering/gatherer.h
  gathering/helper_wait.h
  gathering/line_splitter.cpp
  gathering/line_splitter.h
  gathering/lookup_ahead.cpp
  gathering/lookup_ahead.h
  gathering/recent_batch.h
  gathering/walk_ahead.cpp
  gathering/walk_ahead.h
)

list(APPEND TAVREL_WIDGETS_SOURCES
  gathering/file_list_dialog.cpp
  gathering/file_list_dialog.h
  gathering/folder_browser.cpp
  gathering/folder_browser.h
  gathering/gather_session.cpp
  gathering/gather_session.h
  gathering/gather_texts.cpp
  gathering/gather_texts.h
  gathering/gathering_commands.cpp
  gathering/gathering_commands.h
)
