#pragma once

#include <string>

// The path name means, tidied for showing and keeping: made absolute against
// base (an absolute folder) when it is relative; the leading part of its
// folders that exists resolved as the file system resolves it (symbolic
// links followed, so ".." after a linked folder goes where the system goes);
// "." and ".." cleaned by their text alone in the part that does not exist;
// and the last name kept as given, a link or not. Both are in the file
// system's encoding.
std::string TidyPath(const std::string &name, const std::string &base);
