# res/: the resource numbers, the string table, artwork and help pages.
# One list per layer, alphabetical. A new file goes in its layer's list: scripts/check-layers
# fails on a file in no list and on an include of a higher layer.

list(APPEND TAVREL_MODEL_SOURCES
  res/resource_ids.h
  res/strings.cpp
  res/strings.h
  res/tavrel.qrc
)

list(APPEND TAVREL_WIDGETS_SOURCES
  res/artwork.cpp
  res/artwork.h
)
