/*
 * Walks the arguments once, left to right, and fills an Options or stops at the first wrong one.
 * parseOptions sorts each argument into an operand, a long option or a cluster of short ones; both
 * option readers look names up in kOptionForms and hand the value to setValue, which checks and
 * stores it. They share a Walk, so an option whose value is a separate argument moves the loop
 * past that value. A failure leaves its complaint on the stream line, which runLstwrap prints
 * after the run.
 */
#include "lstwrap/options.h"

#include "runtime/streams.h"

namespace lstwrap {

namespace {

enum class Id { Language, Target, Control, Output, ViewerDir, Areas, Quiet, Help, Version };

// A new option needs an Id, a row in kOptionForms and a case in setValue.
struct OptionForm {
  Id id;
  char letter;  // 0: long only
  const char* name;
  bool takesValue;
};

constexpr OptionForm kOptionForms[] = {
    {Id::Language, 'l', "language", true}, {Id::Target, 't', "target", true},
    {Id::Control, 'c', "control", true},   {Id::Output, 'o', "output", true},
    {Id::ViewerDir, 0, "viewer-dir", true}, {Id::Areas, 0, "areas", false},
    {Id::Quiet, 'q', "quiet", false},      {Id::Help, 'h', "help", false},
    {Id::Version, 0, "version", false},
};

void say(const char* words) { rt::addSystemText(rt::cstr(words)); }
void sayText(rt::Text t) { rt::addSystemText(t); }

bool complain(const char* before, rt::Text what, const char* after) {
  rt::startStreamLine();
  say("lstwrap: ");
  say(before);
  sayText(what);
  say(after);
  say("; see lstwrap --help");
  return false;
}

bool sameText(rt::Text t, const char* s) { return rt::equal(t, rt::cstr(s)); }

// For an option without a value the readers pass an empty Text, which is not looked at. An option
// given twice is no error: "-l en -l nl" ends as Dutch.
bool setValue(const OptionForm& option, rt::Text value, Options& out) {
  switch (option.id) {
    case Id::Language:
      if (sameText(value, "en")) {
        out.dutch = false;
      } else if (sameText(value, "nl")) {
        out.dutch = true;
      } else {
        return complain("--language takes en or nl, not '", value, "'");
      }
      return true;
    case Id::Target:
      if (sameText(value, "linux")) {
        out.target = Target::Linux;
      } else if (sameText(value, "dos")) {
        out.target = Target::Dos;
      } else if (sameText(value, "pc")) {
        out.target = Target::Pc;
      } else {
        return complain("--target takes pc, dos or linux, not '", value, "'");
      }
      return true;
    case Id::Control:
    case Id::Output:
    case Id::ViewerDir:
      // An empty path in Options means "not given", so without this check "--output=" would
      // quietly bring back the default.
      if (value.length == 0) return complain("--", rt::cstr(option.name), " needs a file name, not an empty one");
      (option.id == Id::Control ? out.control : option.id == Id::Output ? out.output : out.viewerDir) = value;
      return true;
    case Id::Areas: out.areasOnly = true; return true;
    case Id::Quiet: out.quiet = true; return true;
    case Id::Help: out.help = true; return true;
    case Id::Version: out.version = true; return true;
  }
  return true;
}

// The option whose long name starts with `name` (exactly, or as the only one).
const OptionForm* longOption(rt::Text name, bool& ambiguous) {
  const OptionForm* found = nullptr;
  ambiguous = false;
  for (const OptionForm& option : kOptionForms) {
    rt::Text full = rt::cstr(option.name);
    if (rt::equal(full, name)) return &option;
    if (!rt::startsWith(full, name)) continue;
    // "v" fits viewer-dir and then version, so it is ambiguous; "ve" fits version alone and is
    // taken.
    if (found != nullptr) ambiguous = true;
    found = &option;
  }
  return ambiguous ? nullptr : found;
}

struct Walk {
  int argc;
  const char* const* argv;
  int next;  // the argument after the one being looked at
};

// "--name", "--name=value" or "--name value".
bool takeLong(rt::Text argument, Walk& walk, Options& out) {
  // Positions in a Text count from 1, so 3 skips the two dashes. For "--language=nl" the body is
  // "language=nl", equals is 9, the name is the 8 bytes before it and the value starts at 10.
  rt::Text body = rt::midToEnd(argument, 3);
  int32_t equals = rt::findByte(body, '=');
  rt::Text name = equals == 0 ? body : rt::left(body, equals - 1);
  bool ambiguous = false;
  const OptionForm* option = longOption(name, ambiguous);
  if (ambiguous) return complain("option '--", name, "' is ambiguous");
  if (option == nullptr) return complain("unknown option '--", name, "'");
  if (!option->takesValue) {
    if (equals != 0) return complain("option '--", rt::cstr(option->name), "' takes no value");
    return setValue(*option, rt::Text{}, out);
  }
  if (equals != 0) return setValue(*option, rt::midToEnd(body, equals + 1), out);
  if (walk.next >= walk.argc) return complain("option '--", rt::cstr(option->name), "' needs a value");
  return setValue(*option, rt::cstr(walk.argv[walk.next++]), out);
}

// "-q", "-lnl", "-l nl", "-ql nl".
bool takeShort(rt::Text argument, Walk& walk, Options& out) {
  // i counts from 0 but rt::mid and rt::midToEnd count from 1, so letter i is at position i + 1
  // and the text after it starts at i + 2. In "-lnl" the l is at i = 1 and the value starts at 3,
  // "nl".
  for (int32_t i = 1; i < argument.length; ++i) {
    const OptionForm* option = nullptr;
    for (const OptionForm& s : kOptionForms) {
      if (s.letter != 0 && s.letter == argument[i]) option = &s;
    }
    if (option == nullptr) return complain("unknown option '-", rt::mid(argument, i + 1, 1), "'");
    if (!option->takesValue) {
      if (!setValue(*option, rt::Text{}, out)) return false;
      continue;
    }
    if (i + 1 < argument.length) return setValue(*option, rt::midToEnd(argument, i + 2), out);
    if (walk.next >= walk.argc) return complain("option '-", rt::mid(argument, i + 1, 1), "' needs a value");
    return setValue(*option, rt::cstr(walk.argv[walk.next++]), out);
  }
  return true;
}

bool takeOperand(rt::Text argument, Options& out) {
  if (out.list.length != 0) return complain("one list at a time: '", argument, "' is a second one");
  if (argument.length == 0) return complain("the list's name is empty", rt::Text{}, "");
  out.list = argument;
  return true;
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& out) {
  // The values stand in the order of Options' fields, so a field added there needs its value here
  // at the same place.
  out = Options{false, kDefaultTarget, {}, {}, {}, {}, false, false, false, false};
  Walk walk{argc, argv, 1};
  bool optionsEnded = false;
  while (walk.next < argc) {
    rt::Text argument = rt::cstr(argv[walk.next++]);
    bool ok = true;
    // A lone "-" is shorter than 2 and so counts as a list name, as does an empty argument, which
    // takeOperand refuses.
    if (optionsEnded || argument.length < 2 || argument[0] != '-') {
      ok = takeOperand(argument, out);
    } else if (sameText(argument, "--")) {
      optionsEnded = true;
    } else if (argument[1] == '-') {
      ok = takeLong(argument, walk, out);
    } else {
      ok = takeShort(argument, walk, out);
    }
    if (!ok) return false;
  }
  // Help and version need no list, but they are looked at only after the whole walk, so "--help
  // --bogus" still fails.
  if (out.help || out.version) return true;
  if (out.list.length == 0) {
    rt::startStreamLine();
    say("lstwrap: no list given; usage: lstwrap [OPTIONS] LIST (see lstwrap --help)");
    return false;
  }
  return true;
}

}  // namespace lstwrap
