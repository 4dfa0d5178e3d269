// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text files are read whole and written whole, in code page 932. Files of the program folder are
// opened without following a symbolic link in the path's last part and without waiting on a
// pipe: anything but a regular file is refused at once as a file that cannot be read or written.

// Splits a text into lines at CR LF, a lone CR or a lone LF. A last line without a break
// counts; a final break adds no line; the empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// The text with every CR LF, lone CR and lone LF turned into lineBreak.
std::string WithLineBreaks(std::string_view text, std::string_view lineBreak);

// The permission bits a file the program makes in the folder gets: what the umask allows, and
// reading and writing for the group when the folder is the group's to write in, and for everyone
// when everyone may write in it, so that every user sharing a class folder can write its files.
// In a folder that only its owner may write, the umask's bits alone.
mode_t NewFileModeIn(const std::string& folder);

// The longest file name, in bytes, that the file system of the folder takes.
size_t LongestFileName(const std::string& folder);

// The longest name, in bytes, of a file in the folder that ReplaceFileBytes can write: its
// temporary file's name is longer than the target's.
size_t LongestReplaceableName(const std::string& folder);

// Whether a regular file or anything else (a symbolic link too, even a broken one) stands at the
// path.
bool FileExists(const std::string& path);

// Whether a regular file that this user may read stands at the path.
bool IsReadableFile(const std::string& path);

// The whole file's bytes as they are. Throws EFOpenError with the path when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// The whole file, decoded. Throws EFOpenError with the path when it cannot be read.
std::string ReadTextFile(const std::string& path);

// The file's lines (ReadTextFile, then SplitLines).
std::vector<std::string> ReadLinesFile(const std::string& path);

// Writes the lines, each followed by CR LF, the last included.
void WriteLinesFile(const std::string& path, const std::vector<std::string>& lines);

// Writes the text exactly as it stands (its line breaks are its own).
void WriteTextFile(const std::string& path, std::string_view text);

// Replaces the file's content by the bytes safely: a temporary file in the same folder is
// written, flushed to disk and renamed over the target, so a crash or a full disk leaves either
// the old file or the new one. On any failure the old file is untouched, no temporary file is
// left behind and EFCreateError names the target path. A file that is there but that this user
// may not write (its owner made it read-only, or it is another user's) is refused the same way
// and left as it is; a file that may be written keeps its permission bits and, where this user
// may give it, its group. A new file gets NewFileModeIn its folder.
void ReplaceFileBytes(const std::string& path, std::string_view bytes);

// ReplaceFileBytes, unless the file already holds exactly these bytes: then nothing is written,
// and the file keeps its inode, owner and time.
void ReplaceFileBytesIfChanged(const std::string& path, std::string_view bytes);

// Whether ReplaceFileBytes could replace the file at the path: the same checks, and the very
// temporary file it would make is created and removed again, so that a name too long once the
// temporary file's part is added, or a character the folder's file system refuses, shows now
// rather than when the bytes are to be written. Throws EFCreateError with the path.
void CheckReplaceable(const std::string& path);

// Whether AppendLinesFile could add to the file at the path: a regular file this user may read
// and write, or none, in a folder where this user may make it. Throws EFCreateError with the
// path, so that work whose end must add a line can be refused before it begins.
void CheckAppendable(const std::string& path);

// Adds the lines, each followed by CR LF, at the end of the file with one write, then flushes it
// to disk; the file is never truncated or rewritten, so the cost does not grow with its size. A
// file whose last line has no break gets CR LF first. A missing file is made, with
// NewFileModeIn its folder, with headIfNew before the lines. A file that is there but cannot be
// opened throws EFOpenError with the path (EFCreateError when it may be read but not written); a
// write that fails takes back what it added and throws EFCreateError.
void AppendLinesFile(const std::string& path, const std::vector<std::string>& lines,
                     const std::vector<std::string>& headIfNew);

// Removes the temporary files that replacements left in the folder when the program was killed
// in the middle of one: files that carry the program's mark in their names as ReplaceFileBytes
// names them (".namae.dll.mirupa-Ab3xYz"), regular files of this user, unchanged for olderThan.
// Returns how many it removed.
int RemoveLeftOverTemporaryFiles(const std::string& folder, std::chrono::seconds olderThan);

// The mkostemp pattern of a temporary file beside the file at path: ".<name>.mirupa-XXXXXX", a
// name the tidying above knows as the program's own.
std::string TemporaryPatternFor(const std::string& path);
