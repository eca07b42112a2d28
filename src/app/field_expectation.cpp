/*
 * Judges a script's comparisons and prints. The TARGET word is read once into a Reading, whose
 * kind then decides how it is compared or printed. Two kinds of trouble stay apart throughout:
 * words the script got wrong end in runner.bad (exit 2), while a missing object or a value that
 * does not hold ends in runner.fail (exit 1). expectComparison gives no code at all for words
 * outside its forms, so the expect command can report them itself.
 */
#include "app/field_expectation.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/field_target.h"
#include "app/runner.h"
#include "platform/core/field_codec.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace mc {

namespace {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

std::optional<Op> opOf(const std::string& w) {
  if (w == "==") return Op::Eq;
  if (w == "!=") return Op::Ne;
  if (w == "<") return Op::Lt;
  if (w == "<=") return Op::Le;
  if (w == ">") return Op::Gt;
  if (w == ">=") return Op::Ge;
  return std::nullopt;
}

// Handles the ordered operators; == and != are settled by the caller with a tolerance and would be
// false here.
bool ordered(Op op, double a, double b) {
  switch (op) {
    case Op::Lt:
      return a < b;
    case Op::Le:
      return a <= b;
    case Op::Gt:
      return a > b;
    case Op::Ge:
      return a >= b;
    default:
      return false;
  }
}

// Heading difference wrapped into [-180, 180).
double wrapped(double degrees) {
  // For headings 350 and 10 the difference 340 gives floor(520 / 360) = 1, so the result is -20.
  // Exactly 180 becomes -180, which is why callers take the absolute value.
  return degrees - 360 * std::floor((degrees + 180) / 360);
}

bool vectorsEqual(Vector3 a, Vector3 b) {
  return codec::floatsEqual(a.x, b.x) && codec::floatsEqual(a.y, b.y) &&
         codec::floatsEqual(a.z, b.z);
}

// What a TARGET reads now: a number, a vector, or a field known only by its codec.
struct Reading {
  // Kind says which member holds the value: `number` for Number and Heading, `vector` for Vector,
  // `field` for Field. Field is the default, so a reading that nothing narrows is handled through
  // its codec.
  enum class Kind { Number, Vector, Heading, Field } kind = Kind::Field;
  double number = 0;
  Vector3 vector;
  FieldTarget field;
  std::string text() const {
    switch (kind) {
      case Kind::Number:
      case Kind::Heading:
        return codec::formatFloat(static_cast<float>(number));
      case Kind::Vector:
        return FieldCodec<Vector3>::format(vector);
      case Kind::Field:
        return field.field->format(field.component);
    }
    return "";
  }
  // Every digit a float or double holds, so two runs that differ anywhere print differently.
  std::string exactText() const {
    // The longest case is three %.9g numbers of up to 15 characters with two commas, 47 in all, so
    // 96 leaves room.
    char buf[96];
    switch (kind) {
      case Kind::Number:
      case Kind::Heading:
        std::snprintf(buf, sizeof buf, "%.17g", number);
        return buf;
      case Kind::Vector:
        std::snprintf(buf, sizeof buf, "%.9g,%.9g,%.9g", static_cast<double>(vector.x),
                      static_cast<double>(vector.y), static_cast<double>(vector.z));
        return buf;
      case Kind::Field:
        return field.field->format(field.component);
    }
    return "";
  }
};

bool isTransformTarget(const std::string& word) {
  const size_t colon = word.rfind(':');
  // The text after the last colon must begin with the 10 characters "Transform.". A word with no
  // PATH matches too, so that read() can answer it with a message of its own.
  return word.compare(colon == std::string::npos ? 0 : colon + 1, 10, "Transform.") == 0;
}

// Reads TARGET; on failure `why` says what is wrong and `badInput` whether the script is at fault.
std::optional<Reading> read(World& world, const std::string& target, std::string& why,
                            bool& badInput) {
  Reading r;
  badInput = true;
  if (isTransformTarget(target)) {
    const size_t colon = target.rfind(':');
    if (colon == std::string::npos) return why = "expected PATH:" + target, std::nullopt;
    // The 11 skips the colon and "Transform.": in "Door:Transform.heading" the colon is at 4 and
    // `what` starts at 15. This relies on the isTransformTarget check above.
    const std::string path = target.substr(0, colon), what = target.substr(colon + 11);
    if (what != "position" && what != "heading")
      return why = "expected Transform.position or Transform.heading", std::nullopt;
    const Object* o = nullptr;
    for (auto& obj : world.objects())
      if (!obj->destroying() && (obj->path() == path || obj->name() == path)) {
        o = obj.get();
        break;
      }
    // The words are well formed from here on, so a missing object is a failed expectation and not
    // a bad script.
    badInput = false;
    if (!o) return why = "no object " + path, std::nullopt;
    if (what == "position") {
      r.kind = Reading::Kind::Vector;
      r.vector = o->transform().position();
    } else {
      r.kind = Reading::Kind::Heading;
      // Shifting by 180 before and after wrapping moves the range to [0, 360): an angle of -90
      // gives wrapped(-270) = 90, then 270.
      r.number = wrapped(o->transform().eulerAngles().y - 180) + 180;
    }
    return r;
  }
  badInput = false;
  if (std::string w = resolveField(world, target, r.field); !w.empty())
    return why = w, std::nullopt;
  // A field type without a `number` reader keeps kind Field, and its text is all that can be
  // compared.
  if (r.field.field->number) {
    r.kind = Reading::Kind::Number;
    r.number = r.field.field->number(r.field.component);
  }
  return r;
}

// expect TARGET within D of VALUE, for the reading `r` of TARGET.
int expectWithin(Runner& runner, const ScriptCommand& c, const Reading& r) {
  using Kind = Reading::Kind;
  const auto& w = c.words;
  const std::string& value = w.back();
  World& world = runner.world();
  auto verdict = [&](bool holds) {
    return holds ? kExitOk : runner.fail(c, "the value is " + r.text());
  };
  float limit = 0;
  if (!codec::parseFloat(w[3], limit) || limit < 0)
    return runner.bad(c, "expected a distance of 0 or more, found " + w[3]);
  float number = 0;
  Vector3 target;
  if (r.kind == Kind::Number || r.kind == Kind::Heading) {
    if (!codec::parseFloat(value, number)) return runner.bad(c, "expected a number after of");
    // Headings are compared the short way round: 350 within 20 of 10 has a gap of -20 and holds,
    // where plain subtraction would give 340.
    const double gap = r.kind == Kind::Heading ? wrapped(r.number - number) : r.number - number;
    return verdict(std::fabs(gap) <= limit);
  }
  if (!FieldCodec<Vector3>::parse(value, target, world))
    return runner.bad(c, "expected x,y,z after of");
  Vector3 now = r.vector;
  // A Field reading carries no vector, so its formatted text is parsed back as x,y,z. A field
  // whose text does not parse that way cannot take `within`.
  if (r.kind == Kind::Field && !FieldCodec<Vector3>::parse(r.text(), now, world))
    return runner.bad(c, w[1] + " is neither a number nor a vector");
  return verdict(distance(now, target) <= limit);
}

}  // namespace

std::optional<int> expectComparison(Runner& runner, const ScriptCommand& c) {
  const auto& w = c.words;
  const bool within = w.size() == 6 && w[2] == "within" && w[4] == "of";
  // words[0] is the command itself, so the OP form has four words and the `within` form six.
  const std::optional<Op> parsed = w.size() == 4 ? opOf(w[2]) : std::nullopt;
  if ((!within && !parsed) || (!isTransformTarget(w[1]) && !isFieldTarget(w[1])))
    return std::nullopt;
  // The fallback Eq is never used: without a parsed operator the form is `within`, which returns
  // before `op` is read.
  const Op op = parsed.value_or(Op::Eq);

  World& world = runner.world();
  std::string why;
  bool badInput = false;
  const std::optional<Reading> r = read(world, w[1], why, badInput);
  if (!r) return badInput ? runner.bad(c, why) : runner.fail(c, why);
  const std::string& value = w.back();
  using Kind = Reading::Kind;
  auto verdict = [&](bool holds) {
    return holds ? kExitOk : runner.fail(c, "the value is " + r->text());
  };

  if (within) return expectWithin(runner, c, *r);

  if (r->kind == Kind::Field) {
    if (op != Op::Eq && op != Op::Ne) return runner.bad(c, w[1] + " is not a number");
    // Comparing with (op == Eq) serves both operators: for != the right side is false, so the
    // verdict holds when the values are not equal.
    return verdict(r->field.field->equals(r->field.component, value, world) == (op == Op::Eq));
  }
  if (r->kind == Kind::Vector) {
    Vector3 target;
    if (op != Op::Eq && op != Op::Ne)
      return runner.bad(c, "expected ==, != or within for a position");
    if (!FieldCodec<Vector3>::parse(value, target, world)) return runner.bad(c, "expected x,y,z");
    return verdict(vectorsEqual(r->vector, target) == (op == Op::Eq));
  }
  float number = 0;
  if (!codec::parseFloat(value, number)) return runner.bad(c, "expected a number");
  if (op == Op::Eq || op == Op::Ne) {
    // A heading may be written in any turn: 270 against -90 differs by 360, which wraps to 0. The
    // tolerance also works across north, where 359.9995 equals 0.
    const bool same = r->kind == Kind::Heading
                          ? std::fabs(wrapped(r->number - number)) <= 1e-3
                          : codec::floatsEqual(static_cast<float>(r->number), number);
    return verdict(same == (op == Op::Eq));
  }
  // Headings are ordered by their value in [0, 360) without wrapping, so 350 is greater than 10
  // and no heading is below 0.
  return verdict(ordered(op, r->number, number));
}

int printTarget(Runner& runner, const ScriptCommand& c) {
  const auto& w = c.words;
  if (w.size() != 2 || (!isTransformTarget(w[1]) && !isFieldTarget(w[1])))
    return runner.bad(c, "expected print TARGET");
  std::string why;
  bool badInput = false;
  const std::optional<Reading> r = read(runner.world(), w[1], why, badInput);
  if (!r) return badInput ? runner.bad(c, why) : runner.fail(c, why);
  runner.world().log().info("print " + w[1] + " = " + r->exactText());
  return kExitOk;
}

}  // namespace mc
