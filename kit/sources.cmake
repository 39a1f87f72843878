# kit/: the widgets every subsystem's windows share: prompts, the wait cursor, the dialog base, the
# out-of-memory guard, help and its window.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_WIDGETS_SOURCES
  kit/accessible_focus.cpp
  kit/accessible_focus.h
  kit/accessible_order.cpp
  kit/accessible_order.h
  kit/app_services.cpp
  kit/app_services.h
  kit/ave_char_width.cpp
  kit/ave_char_width.h
  kit/help.cpp
  kit/help.h
  kit/help_window.cpp
  kit/help_window.h
  kit/modal_dialog.cpp
  kit/modal_dialog.h
  kit/modal_run.cpp
  kit/modal_run.h
  kit/out_of_memory.cpp
  kit/out_of_memory.h
  kit/paint_threads.cpp
  kit/paint_threads.h
  kit/prompts.cpp
  kit/prompts.h
  kit/seam.h
  kit/wait_cursor.h
  kit/window_host.cpp
  kit/window_host.h
)
