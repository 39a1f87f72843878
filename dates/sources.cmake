# dates/: the date-entry rules, Change Dates and the Set File Dates dialog.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_MODEL_SOURCES
  dates/change_dates.cpp
  dates/change_dates.h
  dates/change_dates_undo.cpp
  dates/change_dates_undo.h
  dates/change_file.cpp
  dates/change_file.h
  dates/date_entry.cpp
  dates/date_entry.h
  dates/prior_dates.h
  dates/set_dates_data.h
  dates/undo_dates.cpp
  dates/undo_dates.h
)

list(APPEND TAVREL_WIDGETS_SOURCES
  dates/change_results_window.cpp
  dates/change_results_window.h
  dates/dates_commands.cpp
  dates/dates_commands.h
  dates/dates_texts.cpp
  dates/dates_texts.h
  dates/set_dates_dialog.cpp
  dates/set_dates_dialog.h
  dates/spin_button.cpp
  dates/spin_button.h
)
