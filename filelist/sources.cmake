# filelist/: the records, the list control, formatting, sorting and the list view.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_MODEL_SOURCES
  filelist/date_picture.cpp
  filelist/date_picture.h
  filelist/file_entry.cpp
  filelist/file_entry.h
  filelist/file_list.cpp
  filelist/file_list.h
  filelist/file_type.cpp
  filelist/file_type.h
  filelist/format.cpp
  filelist/format.h
  filelist/image_list.cpp
  filelist/image_list.h
  filelist/list_busy.cpp
  filelist/list_busy.h
  filelist/list_control.cpp
  filelist/list_control.h
  filelist/name_search.cpp
  filelist/name_search.h
  filelist/list_text_writer.h
  filelist/list_window.h
  filelist/path_index.cpp
  filelist/path_index.h
  filelist/record_heap.cpp
  filelist/record_heap.h
  filelist/sorting.cpp
  filelist/sorting.h
)

list(APPEND TAVREL_WIDGETS_SOURCES
  filelist/icon_pixmap.cpp
  filelist/icon_pixmap.h
  filelist/list_commands.cpp
  filelist/list_commands.h
  filelist/list_delegate.cpp
  filelist/list_delegate.h
  filelist/list_model.cpp
  filelist/list_model.h
  filelist/list_selection_model.cpp
  filelist/list_selection_model.h
  filelist/tavrel_view.cpp
  filelist/tavrel_view.h
)
