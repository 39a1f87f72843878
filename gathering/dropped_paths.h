#pragma once
// The local paths of URLs dropped from a file manager (text/uri-list).
#include <QList>
#include <QUrl>

#include <string>
#include <vector>

// The path bytes of each local file URL, in the order given. A file URL carries the path's bytes
// percent-encoded, so names that are not valid UTF-8 come through unchanged. URLs of other
// schemes, or of another host, are left out.
std::vector<std::string> LocalPathsOfUrls(const QList<QUrl>& urls);
