/*
 * Reads numbers from text and writes them back, with "." as the decimal point and no use of the
 * locale. scanNumber takes a text apart into sign, digit strings and written exponent. valueOf
 * rebuilds those parts into one canonical string for std::from_chars, which tells an overflow from
 * an underflow. leadingNumber scans leniently, skipping blanks, while the strict readers need the
 * whole trimmed text to be one number. formatNumber lays a value's 15 significant digits out as
 * integer and fraction strings, rounds them digit by digit and shapes them to the pattern;
 * failures go through raiseError.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime_error.h"

namespace platform {

namespace {

// A number taken apart as it stands in the text: sign, the digits before and
// after the point, and the exponent written after "E" or "D".
struct ScannedNumber {
  bool negative = false;
  // Only ASCII digits in text order, leading zeros kept; the exponent is the one written, not
  // shifted for the point's position.
  std::string intDigits;
  std::string fracDigits;
  long exponent = 0;
  bool hasDigits() const { return !intDigits.empty() || !fracDigits.empty(); }
};

// A carriage return is not among these, so "1\r\n2" stops scanning at the CR.
bool isSkippedBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isExponentMark(QChar c) { return c == u'E' || c == u'e' || c == u'D' || c == u'd'; }

// Reads a number from `pos` on. With `skipBlanks` the blanks, TABs and line
// feeds inside it are passed over; without, the number ends at the first
// character that does not belong to it. `pos` is left after the last
// character taken. An exponent mark without digits after it is not taken.
ScannedNumber scanNumber(const QString& text, qsizetype& pos, bool skipBlanks) {
  ScannedNumber n;
  const qsizetype size = text.size();
  // Without skipBlanks this returns p unchanged, so one scanner serves both the lenient and the
  // strict readers.
  auto skip = [&](qsizetype p) {
    if (skipBlanks) {
      while (p < size && isSkippedBlank(text[p])) ++p;
    }
    return p;
  };
  pos = skip(pos);
  if (pos < size && (text[pos] == u'+' || text[pos] == u'-')) {
    n.negative = text[pos] == u'-';
    pos = skip(pos + 1);
  }
  while (pos < size && isDigit(text[pos])) {
    n.intDigits.push_back(static_cast<char>(text[pos].unicode()));
    pos = skip(pos + 1);
  }
  if (pos < size && text[pos] == u'.') {
    pos = skip(pos + 1);
    while (pos < size && isDigit(text[pos])) {
      n.fracDigits.push_back(static_cast<char>(text[pos].unicode()));
      pos = skip(pos + 1);
    }
  }
  // An exponent counts only after digits: "E5" yields no digits and leaves pos where the E stands.
  if (!n.hasDigits() || pos >= size || !isExponentMark(text[pos])) return n;

  // p is a trial position: pos moves only once exponent digits are found, so for "1E" pos stays
  // after the "1" and scanWhole rejects the text.
  qsizetype p = skip(pos + 1);
  bool negativeExponent = false;
  if (p < size && (text[p] == u'+' || text[p] == u'-')) {
    negativeExponent = text[p] == u'-';
    p = skip(p + 1);
  }
  if (p >= size || !isDigit(text[p])) return n;  // "1E" reads 1
  long exponent = 0;
  while (p < size && isDigit(text[p])) {
    // Digits beyond the cap are passed over, so "1E9999999999" stops at exponent 100000 and cannot
    // overflow a long; from_chars then reports it out of range.
    if (exponent < 100000) exponent = exponent * 10 + (text[p].unicode() - u'0');
    p = skip(p + 1);
  }
  n.exponent = negativeExponent ? -exponent : exponent;
  pos = p;
  return n;
}

// The decimal exponent of the first significant digit; nullopt for zero.
std::optional<long> leadingExponent(const ScannedNumber& n) {
  // For "012.5", firstInt is 1 and the size is 3, giving 3 - 1 - 1 = 1 (1.25E1); for ".005",
  // firstFrac is 2, giving -3; the written exponent is added to both.
  const auto firstInt = n.intDigits.find_first_not_of('0');
  if (firstInt != std::string::npos) {
    return static_cast<long>(n.intDigits.size() - firstInt) - 1 + n.exponent;
  }
  const auto firstFrac = n.fracDigits.find_first_not_of('0');
  if (firstFrac != std::string::npos) return -static_cast<long>(firstFrac) - 1 + n.exponent;
  return std::nullopt;
}

// The value of a scanned number; nothing when it lies beyond a double (a
// number too small for one reads as 0).
std::optional<double> valueOf(const ScannedNumber& n) {
  // No digits, or only zeros, read as 0.0 without from_chars, so "-0" loses its sign.
  if (!n.hasDigits()) return 0.0;
  const auto lead = leadingExponent(n);
  if (!lead) return 0.0;
  // "-12.5E3" becomes "-12.5e3" and ".5" becomes "0.5e0"; from_chars needs a digit on each side of
  // the point only by this construction.
  std::string s = n.negative ? "-" : "";
  s += n.intDigits.empty() ? "0" : n.intDigits;
  s += '.';
  s += n.fracDigits.empty() ? "0" : n.fracDigits;
  s += 'e';
  s += std::to_string(n.exponent);
  double value = 0.0;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  // Out of range with a positive leading exponent means too large; otherwise the value lies below
  // the smallest double.
  if (result.ec == std::errc::result_out_of_range) {
    if (*lead > 0) return std::nullopt;
    return 0.0;  // below the smallest double: reads as 0
  }
  if (result.ec != std::errc()) return 0.0;
  return value;
}

double toValue(const ScannedNumber& n) {
  const auto value = valueOf(n);
  if (!value) raiseError(err::Overflow);
  return *value;
}

// The whole text, without blanks around it, scanned as one number; nothing
// when anything else stands in it.
std::optional<ScannedNumber> scanWhole(const QString& text) {
  // trimBlanks removes spaces only, so a TAB around the number makes the whole-text scan fail.
  const QString t = trimBlanks(text);
  qsizetype pos = 0;
  ScannedNumber n = scanNumber(t, pos, false);
  if (!n.hasDigits() || pos != t.size()) return std::nullopt;
  return n;
}


}  // namespace

double leadingNumber(const QString& text) {
  qsizetype pos = 0;
  return toValue(scanNumber(text, pos, true));
}

std::optional<double> strictNumber(const QString& text) {
  const auto n = scanWhole(text);
  return n ? valueOf(*n) : std::nullopt;
}

bool isNumber(const QString& text) { return strictNumber(text).has_value(); }

std::optional<double> fileNumber(const QString& text) {
  // A D anywhere rejects the text, because the strict scan would otherwise take D as an exponent
  // mark.
  if (text.contains(u'D') || text.contains(u'd')) return std::nullopt;
  return strictNumber(text);
}

std::optional<std::int32_t> fileInteger(const QString& text) {
  const QString t = trimBlanks(text);
  // The digit loop rejects ".", exponents and inner signs before strictNumber runs; "" and a lone
  // "+" or "-" fail the size test.
  const qsizetype firstDigit = t.startsWith(u'+') || t.startsWith(u'-') ? 1 : 0;
  if (firstDigit == t.size()) return std::nullopt;
  for (qsizetype i = firstDigit; i < t.size(); ++i) {
    if (!isDigit(t[i])) return std::nullopt;
  }
  const auto value = strictNumber(t);
  // A long digit string such as "99999999999" reads as a double and fails this range test.
  if (!value || *value < -2147483648.0 || *value > 2147483647.0) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

double toDouble(const QString& text) {
  const auto n = scanWhole(text);
  // A text that scans but lies beyond a double passes here and raises Overflow in toValue.
  if (!n) raiseError(err::TypeMismatch);
  return toValue(*n);
}

// In the default rounding mode nearbyint rounds halves to the even neighbour.
double roundHalfEven(double value) { return std::nearbyint(value); }

std::int16_t toInt16(double value) {
  const double r = roundHalfEven(value);
  // Written negated so that NaN, which fails both comparisons, also raises Overflow.
  if (!(r >= -32768.0 && r <= 32767.0)) raiseError(err::Overflow);
  return static_cast<std::int16_t>(r);
}

std::int32_t toInt32(double value) {
  const double r = roundHalfEven(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) raiseError(err::Overflow);
  return static_cast<std::int32_t>(r);
}

std::int16_t wholeNumber(const QString& text) { return toInt16(leadingNumber(text)); }

QString generalNumber(double value) {
  checkedFinite(value);
  // Zero, -0 included, shows as "0" with no sign.
  if (value == 0.0) return QStringLiteral("0");
  char buffer[64];
  // General with precision 15 follows printf's %g: exponent form below 1E-4 or from 1E+15,
  // trailing zeros dropped, e.g. 1.5e-7 gives "1.5e-07".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  QString text = QString::fromLatin1(buffer, result.ptr - buffer);
  text.replace(u'e', u'E');
  return text;
}

QString formatNumber(double value, const QString& pattern) {
  if (pattern.isEmpty()) return generalNumber(value);
  checkedFinite(value);

  // The pattern: digit places before and after the point.
  const qsizetype point = pattern.indexOf(u'.');
  const QString intPattern = point < 0 ? pattern : pattern.left(point);
  const QString fracPattern = point < 0 ? QString() : pattern.mid(point + 1);
  // A second "." lands in fracPattern and raises here as well.
  for (const QString& part : {intPattern, fracPattern}) {
    for (QChar c : part) {
      if (c != u'0' && c != u'#') raiseError(err::InvalidProcedureCall);
    }
  }
  const auto minIntDigits = intPattern.count(u'0');
  const auto minDecimals = fracPattern.count(u'0');
  const auto maxDecimals = fracPattern.size();

  // The value's 15 significant digits, laid out as integer and fraction digits.
  char buffer[64];
  // Fourteen decimals in scientific form give 15 significant digits: 1234 gives
  // "1.23400000000000e+03", so digits is "123400000000000" and exponent is 3.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  const std::string sci(buffer, result.ptr);
  const auto ePos = sci.find('e');
  std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
  const long exponent = std::stol(sci.substr(ePos + 1));
  std::string intDigits;
  std::string fracDigits;
  if (value == 0.0) {
    intDigits = "0";
  } else if (exponent >= 0) {
    // For 1E20 the 15 digits are padded with zeros to 21, so intDigits holds every place.
    digits.resize(std::max<std::size_t>(digits.size(), static_cast<std::size_t>(exponent) + 1), '0');
    intDigits = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
    fracDigits = digits.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    intDigits = "0";
    // 0.001234 has exponent -3: two zeros go before the digits.
    fracDigits = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }

  // Round at the last decimal place, halves away from zero.
  const auto places = static_cast<std::size_t>(maxDecimals);
  if (fracDigits.size() > places) {
    // The digits are of the magnitude, so rounding up moves away from zero; only the first dropped
    // digit decides.
    const bool up = fracDigits[places] >= '5';
    fracDigits.resize(places);
    if (up) {
      std::string all = intDigits + fracDigits;
      std::size_t i = all.size();
      // Carry propagation: "9.96" with pattern "0.0" turns "99" into "00", the loop prepends "1",
      // and the result is "10.0".
      while (i > 0) {
        --i;
        if (all[i] == '9') {
          all[i] = '0';
        } else {
          ++all[i];
          break;
        }
        if (i == 0) all.insert(all.begin(), '1');
      }
      intDigits = all.substr(0, all.size() - places);
      fracDigits = all.substr(all.size() - places);
    }
  }
  fracDigits.resize(places, '0');
  // Tested after rounding, so -0.04 with "0.0" shows "0.0" with no minus sign.
  const bool allZero = (intDigits + fracDigits).find_first_not_of('0') == std::string::npos;

  // Shape the text to the pattern.
  while (intDigits.size() > 1 && intDigits.front() == '0') intDigits.erase(intDigits.begin());
  // A lone zero integer part is dropped so that "#" shows nothing; "0" places put it back: "0.0"
  // shows 0.3 as "0.3", "#.0" as ".3".
  if (intDigits == "0") intDigits.clear();
  while (static_cast<qsizetype>(intDigits.size()) < minIntDigits) intDigits.insert(intDigits.begin(), '0');
  while (static_cast<qsizetype>(fracDigits.size()) > minDecimals && fracDigits.back() == '0') fracDigits.pop_back();

  QString text = (value < 0 && !allZero) ? QStringLiteral("-") : QString();
  text += QString::fromLatin1(intDigits);
  // A pattern ending in "." keeps the point with no decimals: "0." shows 12 as "12.".
  if (point >= 0) text += u'.' + QString::fromLatin1(fracDigits);
  return text;
}

double checkedDivide(double numerator, double denominator) {
  // Checked before dividing; checkedFinite then catches quotients beyond a double, such as 1E308 /
  // 1E-10.
  if (denominator == 0.0) raiseError(numerator == 0.0 ? err::Overflow : err::DivisionByZero);
  return checkedFinite(numerator / denominator);
}

double checkedLog(double value) {
  // The negated test also rejects NaN.
  if (!(value > 0.0)) raiseError(err::InvalidProcedureCall);
  return std::log(value);
}

double checkedFinite(double value) {
  if (!std::isfinite(value)) raiseError(err::Overflow);
  return value;
}

QString trimBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  return text.mid(first, last - first);
}

}  // namespace platform
