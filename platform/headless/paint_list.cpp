/*
 * Parses the --paint list into PaintCalls. ParsePaintList splits the list on commas and hands each
 * item to ParseItem. ParseItem looks the name up with FindPainter, splits the text after '=' on
 * colons, and checks each piece as an integer within the painter's min and max. The first problem
 * ends the parse with a one-line message naming the item number, and the calls gathered so far are
 * dropped, so a result is either ok with every call or holds none.
 */
#include "platform/headless/paint_list.h"

#include <charconv>
#include <system_error>

namespace hm {
namespace {

enum class IntParse { Ok, NotANumber, TooLarge };

// An optional sign and decimal digits, nothing else.
IntParse ParseInteger(std::string_view text, std::int64_t& value) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  // Checking the characters first rejects text that from_chars would partly accept, such as "12x"
  // or "+-3"; a lone sign is also NotANumber.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return IntParse::NotANumber;
  // from_chars takes a minus sign but not a plus sign.
  std::string_view number = text.front() == '+' ? digits : text;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Digits beyond the int64 range, such as twenty nines, give TooLarge, so the caller reports the
  // allowed range rather than "not a number".
  if (ec == std::errc::result_out_of_range) return IntParse::TooLarge;
  return ec == std::errc() && end == number.data() + number.size() ? IntParse::Ok : IntParse::NotANumber;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string Plural(std::size_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// One item: NAME or NAME=ARG:ARG...; an empty string when it is good.
std::string ParseItem(std::string_view item, std::size_t number, PaintCall& call) {
  const std::string where = " (item " + std::to_string(number) + ")";
  const std::size_t eq = item.find('=');
  const std::string_view name = item.substr(0, eq);
  call.painter = FindPainter(name);
  if (call.painter == nullptr) {
    std::string error = "unknown painter '" + std::string(name) + "'" + where;
    // A near miss such as paintsky is reported together with the table's exact spelling.
    for (const Painter& p : Painters())
      if (EqualIgnoringCase(p.name, name)) return error + "; names are case-sensitive: " + std::string(p.name);
    return error + "; --help lists the painters";
  }
  const Painter& p = *call.painter;
  // A bare name carries no arguments; RunPaintCall later fills each one from its default.
  if (eq == std::string_view::npos) return {};
  std::string_view rest = item.substr(eq + 1);
  if (rest.empty()) return std::string(name) + where + " has '=' but no arguments after it";

  std::vector<std::string_view> texts;
  // Splitting keeps empty pieces, so "3::4" yields three texts and the middle one is reported as
  // empty.
  for (std::size_t start = 0;;) {
    const std::size_t colon = rest.find(':', start);
    texts.push_back(rest.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  // Fewer texts than arguments are allowed, because the rest take their defaults at run time.
  if (texts.size() > p.arguments.size()) {
    if (p.arguments.empty()) return std::string(name) + where + " takes no arguments";
    std::string names;
    for (const PainterArgument& a : p.arguments) names += (names.empty() ? "" : ":") + std::string(a.name);
    return std::string(name) + where + " takes at most " + Plural(p.arguments.size(), "argument") + " (" +
           names + "), not " + std::to_string(texts.size());
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const PainterArgument& a = p.arguments[i];
    const std::string which = "argument " + std::to_string(i + 1) + " (" + std::string(a.name) + ") of " +
                              std::string(name) + where;
    if (texts[i].empty()) return which + " is empty";
    std::int64_t value = 0;
    const IntParse parsed = ParseInteger(texts[i], value);
    if (parsed == IntParse::NotANumber)
      return which + " is not a whole number: " + std::string(texts[i]);
    // A value beyond int64 gets the same range message as one outside min and max.
    if (parsed == IntParse::TooLarge || value < a.min || value > a.max)
      return which + " must be from " + std::to_string(a.min) + " to " + std::to_string(a.max) + ": " +
             std::string(texts[i]);
    call.args.push_back(value);
  }
  return {};
}

}  // namespace

PaintListParse ParsePaintList(std::string_view list) {
  PaintListParse result;
  if (list.empty()) {
    result.error = "the list of painters is empty";
    return result;
  }
  // Without this check, "a,b," would be reported as item 3 being empty; this message names the
  // trailing comma instead.
  if (list.back() == ',') {
    result.error = "the list ends with a comma";
    return result;
  }
  std::size_t number = 0;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item =
        list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    ++number;
    // Two commas in a row, or a leading comma, give an empty item here; for example ",a" reports
    // item 1.
    if (item.empty()) {
      result.error = "item " + std::to_string(number) + " of the list is empty";
      result.calls.clear();
      return result;
    }
    PaintCall call;
    if (std::string error = ParseItem(item, number, call); !error.empty()) {
      result.error = std::move(error);
      result.calls.clear();
      return result;
    }
    result.calls.push_back(std::move(call));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  result.ok = true;
  return result;
}

}  // namespace hm
