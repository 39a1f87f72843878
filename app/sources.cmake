# app/: the application object, settings, the main frame, its dialogs and help.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_MODEL_SOURCES
  app/cmd_target.cpp
  app/cmd_target.h
  app/command.h
  app/command_table.cpp
  app/command_table.h
  app/process_state.cpp
  app/process_state.h
  app/recent_files.cpp
  app/recent_files.h
  app/settings.cpp
  app/settings.h
  app/settings_bytes.cpp
  app/settings_bytes.h
  app/status_line.h
  app/tavrel_doc.cpp
  app/tavrel_doc.h
  app/translations.cpp
  app/translations.h
  app/window_placement.cpp
  app/window_placement.h
)

list(APPEND TAVREL_WIDGETS_SOURCES
  app/about_dialog.cpp
  app/about_dialog.h
  app/accessible_order.cpp
  app/accessible_order.h
  app/app_commands.cpp
  app/app_commands.h
  app/ave_char_width.cpp
  app/ave_char_width.h
  app/command_routes.cpp
  app/command_routes.h
  app/help.cpp
  app/help.h
  app/help_window.cpp
  app/help_window.h
  app/intro_dialog.cpp
  app/intro_dialog.h
  app/main_frame.cpp
  app/main_frame.h
  app/modal_dialog.cpp
  app/modal_dialog.h
  app/options_dialog.cpp
  app/options_dialog.h
  app/out_of_memory.cpp
  app/out_of_memory.h
  app/prompts.cpp
  app/prompts.h
  app/seam.h
  app/status_pane.cpp
  app/status_pane.h
  app/wait_cursor.h
)

list(APPEND TAVREL_APP_SOURCES
  app/tavrel_app.cpp
  app/tavrel_app.h
)

# The executable's own source.
set(TAVREL_MAIN_SOURCES app/main.cpp)
