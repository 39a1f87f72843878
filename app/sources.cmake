# app/: the top of the program: the main frame, its dialogs (Introduction, About, Options), the
# application commands, the command routes, the application object and main.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_WIDGETS_SOURCES
  app/about_dialog.cpp
  app/about_dialog.h
  app/app_commands.cpp
  app/app_commands.h
  app/command_routes.cpp
  app/command_routes.h
  app/intro_dialog.cpp
  app/intro_dialog.h
  app/main_frame.cpp
  app/main_frame.h
  app/options_dialog.cpp
  app/options_dialog.h
  app/state_file.cpp
  app/state_file.h
  app/status_pane.cpp
  app/status_pane.h
)

list(APPEND TAVREL_APP_SOURCES
  app/command_line.cpp
  app/command_line.h
  app/tavrel_app.cpp
  app/tavrel_app.h
)

# The executable's own source.
set(TAVREL_MAIN_SOURCES app/main.cpp)
