// The portable profile reader and writer against the system's private-profile calls: the
// same awkward files through both, the same answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/profile_store_win32.h"
#include "settings/profile_file_store.h"
#include "settings/text_encoding.h"

namespace hm {
namespace {

// Builds a folder under the temporary path named with the process id, so two test runs at once
// never share files. CreateDirectoryA's result is ignored, so a folder left from an earlier run
// with the same id is simply reused. The returned path ends in a backslash.
std::string TempDir() {
  char buffer[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, buffer);
  std::string dir = std::string(buffer) + "hm-profile-diff-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir + "\\";
}

// Binary mode writes the bytes exactly as given, with no CR LF translation. The trunc flag
// replaces whatever an earlier case left in the file.
void PutBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads the file raw, with no line-end translation. A file that does not exist gives an empty
// string, because the stream fails and the iterator range is empty.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Makes bytes readable in a failure message. For example, "a=1\r\n" becomes a=1\r\n followed by a
// real line break, so differing files show line by line. Any byte outside 32..126 is shown as
// \xHH.
std::string Shown(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n\n";
    else if (c < 32 || c > 126) {
      // The longest form, a backslash, x, two hex digits and the NUL, is 5 bytes, so 8 is enough.
      char hex[8];
      wsprintfA(hex, "\\x%02X", c);
      out += hex;
    } else out += static_cast<char>(c);
  }
  return out;
}

const std::string kX300(300, 'x');
// The probe sections include case and blank variants of one name, a name holding a bracket and
// junk, two single bytes above 127, and names no file has, so reads cover both hits and misses.
const std::vector<std::string> kSections = {"Sec",  " sec ",     "SEC", "Other",   "Missing", "S]  junk", "S",
                                            "T",    "\xC9",      "\xE9", "Screen Saver.Hollowmere"};
// The probe keys are every key the corpus files define or write, plus variants that differ only in
// case or blanks. Each key is read in every probe section.
const std::vector<std::string> kKeys = {
    "Key",  " key ", "q",    "q2",   "q3",   "q4",      "noeq",   ";c",     "empty", "n1",    "n2",
    "n3",   "n4",    "n5",   "n6",   "n7",   "hi",      "\xE9t\xE9", "\xC9T\xC9", "long", "qlong", "q254",
    "q255", "q256",  "x",    "other", "second", "a",    "b",      "c",      "[T",    "Names", "SaverModule",
    "Pause", "SnowFlakes", "Rand", "ctrlz", "nbsp", "nul", "y"};

// One WriteString call, made on both stores in the named section.
struct Write {
  const char* section;
  const char* key;
  std::string value;
};

// When exists is false, no file is created before the first write, so the first write makes the
// file.
struct CorpusFile {
  const char* label;
  bool exists;
  std::string bytes;
  // The system's calls rewrite the whole file in their own layout (no blank lines, no
  // blanks around "=", CR LF line ends); the project's writer keeps every other byte.
  // Only for files already in that layout must the bytes match.
  enum Layout {
    kSameLayout,
    kOtherLayout,
    // The system's rewrite also drops a "[]" header, so the keys under it join the
    // section before: after a write only the written key is compared.
    kRewriteMovesKeys,
  } layout;
  // The writes are applied in order. Each one is followed by its own comparisons, so a mismatch is
  // reported against the write that caused it.
  std::vector<Write> writes;
};

// A string literal with the NUL bytes inside it.
template <std::size_t N>
std::string Binary(const char (&text)[N]) {
  // Uses N - 1 so the literal's closing NUL is dropped while NULs inside it are kept; a const
  // char* constructor would stop at the first NUL. For example, Binary("a\0b") is 3 bytes.
  return std::string(text, N - 1);
}

// Windows-1252 text as a UTF-16 file of the given byte order, mark first.
std::string Utf16File(std::string_view ansi, Utf16Order order) {
  // The byte order mark is FF FE for little-endian and FE FF for big-endian. The text then goes
  // through UTF-8 into UTF-16 in that order.
  return (order == Utf16Order::LittleEndian ? std::string("\xFF\xFE") : std::string("\xFE\xFF")) +
         Utf8ToUtf16(AnsiToUtf8(ansi), order);
}

// Builds a quoted value: for example, Quoted(254) is 256 characters, the two quotes around 254
// q's.
std::string Quoted(std::size_t inner) { return "\"" + std::string(inner, 'q') + "\""; }

std::vector<CorpusFile> Corpus() {
  // This file collects the parsing edge cases. It has a comment before any section and a padded "[
  // Sec ]" header. It has blanks around a key and its value, and quotes that are balanced,
  // mismatched, lone and empty. It has a line without "=", a duplicate key in another case, number
  // forms for ReadInt, bytes above 127, Ctrl-Z and 0xA0 bytes, and "[sec]"/"[Sec]" sections
  // repeated later.
  const std::string awkward =
      "; comment\r\n[Other]\r\nx=1\r\n\r\n[ Sec ]\r\n  Key  =  Value  \r\nq=\"quoted\"\r\nq2='single\"\r\n"
      "q3=\"\r\nq4=\"\"\r\nnoeq\r\nKEY=dup\r\n;c=5\r\nempty=\r\nn1=  -42abc\r\nn2=+7\r\nn3=99999999999\r\n"
      "n4=0x10\r\nn5=\t12\r\nn6=abc\r\nn7=000000000000000000000000000012\r\nhi=\xE9\xC9\x80\x81\xFF\r\n"
      "\xE9t\xE9=lower\r\nctrlz=\x1A" "a\x1A\r\nnbsp=\xA0" "a\xA0\r\n\r\n[sec]\r\nother=2\r\n[Sec]\r\nKey=second\r\n"
      "second=S\r\n[\xE9]\r\nk=1\r\n";
  // This file is already in the system's layout (CR LF, no blanks around "=", no blank lines), so
  // its case can demand matching bytes.
  const std::string control =
      "[Current]\r\ncolor schemes=Windows Standard\r\n[Screen Saver.Hollowmere]\r\nSaverModule=3\r\nPause=10\r\n"
      "SnowFlakes=500>602>420>400>200>200>600>300>300>500>\r\nRand=TFTTTTTTTT\r\n[Screen Saver.Other]\r\nx=1\r\n";
  std::string names;
  // Ten runs of 30 letters, each followed by "^", make a 310-character value.
  for (int i = 0; i < 10; ++i) names += std::string(30, char('a' + i)) + "^";
  return {
      {"awkward CRLF", true, awkward, CorpusFile::kOtherLayout,
       {{"Sec", "Key", "New"}, {"Sec", "added", "1"}, {"Sec", "noeq", "5"}, {"Other", "x", "1"},
        {"Brand New", "k", "v"}, {"sec", "q", "\"x\""}, {"Sec", "empty", "  lead"}}},
      {"typical CONTROL.INI", true, control, CorpusFile::kSameLayout,
       {{"Screen Saver.Hollowmere", "Pause", "12"}, {"Screen Saver.Hollowmere", "Draw", "2"},
        {"Screen Saver.Hollowmere", "Pause", "12"}, {"Screen Saver.Hollowmere", "Names", names},
        {"Screen Saver.Hollowmere", "SnowFlakes", "700>"}, {"Current", "color schemes", "Windows Standard"}}},
      {"no file", false, "", CorpusFile::kSameLayout, {{"Screen Saver.Hollowmere", "SaverModule", "10"}, {"Other", "a", "b"}}},
      {"empty file", true, "", CorpusFile::kSameLayout, {{"S", "a", "1"}}},
      {"LF, no final newline", true, "[S]\na=1\nb=2\n[T]\nc=3", CorpusFile::kOtherLayout, {{"S", "c", "4"}, {"T", "d", "5"}}},
      {"CR only", true, "[S]\ra=1\rb=2\r", CorpusFile::kOtherLayout, {{"S", "b", "3"}}},
      {"lone CR inside CRLF", true, "[S]\r\na=x\ry\r\nb=2\r\n", CorpusFile::kOtherLayout, {{"S", "y", "1"}}},
      {"no final newline, CRLF", true, "[S]\r\na=1\r\n[T]\r\nb=2", CorpusFile::kSameLayout, {{"T", "c", "3"}, {"U", "d", "4"}}},
      {"duplicate sections and keys", true, "[S]\r\na=1\r\nA=2\r\n[s]\r\nb=2\r\na=3\r\n", CorpusFile::kSameLayout,
       {{"S", "b", "9"}, {"s", "a", "7"}, {"S", "A", "8"}}},
      {"section header oddities", true, "  [S]  junk ] more\r\na=1\r\n[T\r\nb=2\r\n[]\r\nc=3\r\n  =4\r\nx= \r\n",
       CorpusFile::kRewriteMovesKeys, {{"S]  junk", "a", "9"}, {"S", "a", "1"}}},
      {"keys before any section", true, "a=1\r\nb=2\r\n[S]\r\nc=3\r\n", CorpusFile::kSameLayout, {{"S", "a", "5"}}},
      {"long lines", true,
       "[S]\r\nlong=" + kX300 + "\r\nqlong=\"" + kX300 + "\"\r\nq254=" + Quoted(254) + "\r\nq255=" + Quoted(255) +
           "\r\nq256=" + Quoted(256) + "\r\nNames=" + names + "\r\nb=" + std::string(20000, 'b') + "\r\n",
       CorpusFile::kSameLayout, {{"S", "long", "short"}, {"S", "b", std::string(5000, 'c')}}},
      {"control bytes", true, Binary("[S]\r\nnul=1\0z\r\nctrlz=\x1A" "7\r\nb=\x01\x02" "12\r\n"), CorpusFile::kOtherLayout,
       {{"S", "b", "3"}}},
      // The settings dialog under Wine writes CONTROL.INI back in UTF-16 when it was UTF-16.
      {"UTF-16 little-endian CONTROL.INI", true, Utf16File(control + "Names=" + names + "\r\n", Utf16Order::LittleEndian),
       CorpusFile::kSameLayout,
       {{"Screen Saver.Hollowmere", "Pause", "12"}, {"Screen Saver.Hollowmere", "Names", "Alpine^\xC9t\xE9^"},
        {"Screen Saver.Hollowmere", "ListCount", "1"}, {"Brand New", "k", "v"}}},
      {"UTF-16 little-endian, awkward", true, Utf16File(awkward, Utf16Order::LittleEndian), CorpusFile::kOtherLayout,
       {{"Sec", "Key", "New \xE9"}, {"Sec", "added", "1"}, {"Sec", "noeq", "5"}, {"Brand New", "k", "v"}}},
      {"UTF-16 big-endian", true, Utf16File("[S]\r\na=1\r\nhi=\xE9\x80\r\n", Utf16Order::BigEndian),
       CorpusFile::kSameLayout, {{"S", "a", "2"}, {"S", "c", "\xC9"}}},
      {"UTF-8 byte-order mark", true, "\xEF\xBB\xBF[S]\r\na=1\r\nb=2\r\n", CorpusFile::kSameLayout, {{"S", "a", "2"}, {"S", "c", "3"}}},
  };
}

class ProfileStoreDifferential : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = TempDir(); }
  // Deletes every recorded file before removing the folder, because RemoveDirectoryA only removes
  // an empty folder.
  void TearDown() override {
    for (const std::string& f : files_) DeleteFileA(f.c_str());
    RemoveDirectoryA(dir_.c_str());
  }

  // Every read of every probe key gives the same answer from both stores.
  static void ExpectSameReads(const std::string& systemFile, const std::string& ownFile, const std::string& where) {
    // A counter across all sections and keys alternates the default, so both default forms meet
    // every kind of key over the run.
    int n = 0;
    for (const std::string& section : kSections) {
      Win32ProfileStore sys(systemFile, section);
      ProfileFileStore own(ownFile, section);
      for (const std::string& key : kKeys) {
        // One default has trailing blanks and the other has quotes, so the stores are compared on
        // how they treat a default that is trimmed or unquoted.
        const char* def = (n++ % 2) ? "def  " : "\"qd\"";
        const std::string label = where + " [" + Shown(section) + "] " + Shown(key);
        // No corpus file holds 77, so a returned 77 plainly means the default was used.
        EXPECT_EQ(own.ReadInt(key, 77), sys.ReadInt(key, 77)) << label;
        EXPECT_EQ(own.ReadString(key, def), sys.ReadString(key, def)) << label;
        EXPECT_EQ(own.ReadWholeString(key, def), sys.ReadWholeString(key, def)) << label;
      }
    }
  }

  std::string dir_;
  std::vector<std::string> files_;
};

TEST_F(ProfileStoreDifferential, SameReadsAndWritesOnEveryCorpusFile) {
  // Each case gets its own pair of files, so nothing a case writes leaks into the next case.
  int index = 0;
  for (const CorpusFile& c : Corpus()) {
    SCOPED_TRACE(c.label);
    const std::string sys = dir_ + "\\case" + std::to_string(index) + "-system.ini";
    const std::string own = dir_ + "\\case" + std::to_string(index) + "-own.ini";
    ++index;
    // The paths are recorded before any file exists, so TearDown also removes files that only the
    // writes created.
    files_.push_back(sys);
    files_.push_back(own);
    if (c.exists) {
      PutBytes(sys, c.bytes);
      PutBytes(own, c.bytes);
    }
    // Compares reads on the untouched files first, including the missing file when exists is
    // false.
    ExpectSameReads(sys, own, "before writes");
    for (const Write& w : c.writes) {
      // Each write goes through a new store object, as a separate call on the file would.
      Win32ProfileStore(sys, w.section).WriteString(w.key, w.value);
      ProfileFileStore(own, w.section).WriteString(w.key, w.value);
      const std::string where = std::string("after ") + w.section + "/" + w.key;
      // Only files already in the system's layout can match byte for byte; the others are still
      // compared through reads.
      if (c.layout == CorpusFile::kSameLayout) {
        EXPECT_EQ(Shown(Bytes(own)), Shown(Bytes(sys))) << where;
      }
      // The written key is read back with the default "?" in every layout, including
      // kRewriteMovesKeys, where the full probe is skipped.
      EXPECT_EQ(ProfileFileStore(own, w.section).ReadWholeString(w.key, "?"),
                Win32ProfileStore(sys, w.section).ReadWholeString(w.key, "?"))
          << where;
      if (c.layout != CorpusFile::kRewriteMovesKeys) ExpectSameReads(sys, own, where);
    }
  }
}

TEST(Win32ProfileStore, AFileNameWithoutFolderIsTheOneInTheWindowsDirectory) {
  // The process id in the section name keeps test runs at once from touching each other's section
  // of the shared file.
  const std::string section = "Hollowmere Test " + std::to_string(GetCurrentProcessId());
  Win32ProfileStore store("CONTROL.INI", section);
  store.WriteString("Probe", "42");
  char windows[MAX_PATH + 1] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  // Reads the same section through the portable reader at the full path in the Windows folder, to
  // show that is where the bare name went.
  ProfileFileStore direct(std::string(windows) + "\\CONTROL.INI", section);
  EXPECT_EQ(direct.ReadInt("Probe", 0), 42);
  // The lowercase "probe" finds the value written as "Probe", so lookup ignores case.
  EXPECT_EQ(store.ReadInt("probe", 0), 42);
  WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, "CONTROL.INI");  // remove the test section
  // After the section is removed, the default 7 comes back.
  EXPECT_EQ(store.ReadInt("Probe", 7), 7);
}

}  // namespace
}  // namespace hm
