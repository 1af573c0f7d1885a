#pragma once

#include <optional>

#include <QString>

#include "textio/text_file.h"

// What tells one file on disk from another, and from itself at another
// moment: a save looks again before it replaces a file the program read,
// so that what another program or user saved there since is not replaced
// without a word.
namespace platform {

// Device, inode, size and modification time (textio::FileIdentity). The
// writers below return the identity of the file they put in place.
using FileIdentity = textio::FileIdentity;

// The identity of what `path` leads to now, through its links; nothing when
// nothing is there. A link that leads nowhere gives the link's own
// identity, which no file's equals: the name no longer leads to the file it
// led to.
std::optional<FileIdentity> fileIdentity(const QString& path);

// Whether two names lead to one file: both lead to the same file on disk
// (through links or other spellings of the path), or, where either is not
// there yet, they name the same entry of the same folder, the name compared
// without regard to case, as the program finds its files (findFileNoCase).
bool sameFile(const QString& first, const QString& second);

}  // namespace platform
