# output/: export and printing.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_MODEL_SOURCES
  output/export_writer.cpp
  output/export_writer.h
  output/print_job_name.cpp
  output/print_job_name.h
  output/print_layout.cpp
  output/print_layout.h
)

list(APPEND TAVREL_WIDGETS_SOURCES
  output/export_command.cpp
  output/export_command.h
  output/list_print.cpp
  output/list_print.h
  output/output_commands.cpp
  output/output_commands.h
  output/output_texts.cpp
  output/output_texts.h
  output/print_commands.cpp
  output/print_commands.h
  output/print_prepare.cpp
  output/print_prepare.h
  output/print_prompts.cpp
  output/print_progress.cpp
  output/print_progress.h
  output/print_prompts.h
  output/print_spool.cpp
  output/print_spool.h
)
