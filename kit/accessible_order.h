#pragma once
// Assistive technology reads a window's children in the order the widgets were made, which need
// not be the order they are laid out in (a caption made after its value, fields made in a fixed
// order but shown in the locale's). This puts the children in the order the layouts show them.
class QWidget;

// Reorders the children of widget, and of every child that has a layout of its own, into the
// reading order of their layouts (grids row by row). Tab order and geometry do not change.
void OrderChildrenAsLaidOut(QWidget* widget);
