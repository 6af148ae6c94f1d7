#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace hm {

// The folder of a file's full path: without a trailing backslash, except at a drive's
// root ("C:\"), where the backslash belongs to the folder; empty when the path names no
// folder. A file beside it is help/help_topics.h's FileBesideProgram(folder, name).
std::string FolderOfPath(std::string_view path);

// A module's full file name (the program's for nullptr) however long, read with a
// buffer that grows until the name fits; empty when the system cannot give it.
std::string ModuleFilePath(HMODULE module = nullptr);
// The same with the system call given, for tests: it fills the buffer as
// GetModuleFileNameA does and answers the same way.
std::string ModuleFilePathWith(const std::function<DWORD(char* buffer, DWORD size)>& getModuleFileName);

// The running program's folder: FolderOfPath(ModuleFilePath()).
std::string ProgramFolder();

}  // namespace hm
