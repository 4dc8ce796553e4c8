#include "league/currency.h"

#include <cstdlib>

namespace pn {
namespace {
// Adding half the divisor before the truncating division does the rounding: -15 / 10 becomes (15 +
// 5) / 10 = 2, then -2.
int64_t divRound(__int128 num, __int128 den) {
  if (den == 0) return 0;
  bool negative = (num < 0) != (den < 0);
  if (num < 0) num = -num;
  if (den < 0) den = -den;
  __int128 q = (num + den / 2) / den;
  return static_cast<int64_t>(negative ? -q : q);
}
}  // namespace

Currency Currency::fromText(std::string_view t, bool* ok) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  __int128 whole = 0;
  size_t digits = 0;
  // Past 2^100 further digits are counted but not added, so the scaling below still fits 128 bits
  // and the clamp catches the excess.
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits)
    if (whole < static_cast<__int128>(1) << 100) whole = whole * 10 + (t[i] - '0');
  __int128 frac = 0;
  int places = 0;
  bool roundUp = false;
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits) {
      if (places < 4) {
        frac = frac * 10 + (t[i] - '0');
        ++places;
      } else if (places == 4) {
        // The fifth decimal alone decides: "0.99999" gives 9999 plus 1, which carries into 1.0000.
        roundUp = t[i] >= '5';
        ++places;
      }
    }
  }
  if (ok) *ok = digits > 0;
  if (digits == 0) return Currency();
  while (places < 4) frac *= 10, ++places;
  __int128 v = whole * kScale + frac + (roundUp ? 1 : 0);
  if (v > INT64_MAX) v = INT64_MAX;
  return Currency(static_cast<int64_t>(negative ? -v : v));
}

std::string Currency::text() const {
  int64_t a = v_ < 0 ? -v_ : v_;
  std::string s = std::to_string(a / kScale);
  int64_t f = a % kScale;
  if (f != 0) {
    // Adding the scale keeps the leading zeros: 500 becomes "10500", then "0500", so 10500 units
    // print as "1.05".
    std::string d = std::to_string(f + kScale).substr(1);  // four digits
    while (d.back() == '0') d.pop_back();
    s += "." + d;
  }
  return v_ < 0 ? "-" + s : s;
}

namespace {
int clampedDecimals(int decimals) { return decimals < 0 ? 0 : decimals > 4 ? 4 : decimals; }
// The units of one step of the last decimal kept.
int64_t decimalStep(int decimals) {
  int64_t step = 1;
  for (int i = decimals; i < 4; ++i) step *= 10;
  return step;
}
}  // namespace

Currency Currency::rounded(int decimals) const {
  const int64_t step = decimalStep(clampedDecimals(decimals));
  if (step == 1) return *this;
  // Away from the ends of the range the rounding needs no wider arithmetic.
  if (v_ > INT64_MIN + step && v_ < INT64_MAX - step) {
    const int64_t q = ((v_ < 0 ? -v_ : v_) + step / 2) / step;
    return Currency((v_ < 0 ? -q : q) * step);
  }
  // At the ends of the range a value that would round past them keeps the last step inside.
  __int128 r = static_cast<__int128>(divRound(v_, step)) * step;
  if (r > INT64_MAX) r -= step;
  if (r < INT64_MIN) r += step;
  return Currency(static_cast<int64_t>(r));
}

std::string Currency::fixed(int decimals) const {
  decimals = clampedDecimals(decimals);
  const int64_t r = rounded(decimals).v_ / decimalStep(decimals);  // value in units of 10^-decimals
  // Negating as unsigned gives the right magnitude even for INT64_MIN.
  uint64_t a = r < 0 ? 0 - static_cast<uint64_t>(r) : static_cast<uint64_t>(r);
  // Written from the right: the decimals, the point, the whole part, the sign.
  char text[32];
  char* end = text + sizeof text;
  char* p = end;
  for (int i = 0; i < decimals; ++i, a /= 10) *--p = static_cast<char>('0' + a % 10);
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + a % 10);
    a /= 10;
  } while (a != 0);
  // The sign comes from the rounded value, so -0.001 at two decimals prints "0.00" without a
  // minus.
  if (r < 0) *--p = '-';
  return std::string(p, end);
}

Currency Currency::operator*(Currency o) const {
  return Currency(divRound(static_cast<__int128>(v_) * o.v_, kScale));
}

Currency Currency::operator/(Currency o) const {
  if (o.v_ == 0) return Currency();
  // Scaling the dividend first keeps four decimals: 1 / 3 is 100000000 / 30000 = 3333 units.
  return Currency(divRound(static_cast<__int128>(v_) * kScale, o.v_));
}

}  // namespace pn
