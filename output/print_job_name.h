#pragma once
// The name a print job carries in the print queue and in a PDF printer's output: the list file's
// name when the rows came from (or were saved to) one, else the program and the number of files.
#include <QString>

#include <string>

QString PrintJobName(int rows, const std::string& listFile);
