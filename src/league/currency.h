#pragma once
// Exact fixed-point numbers for money, statistics and points: a 64-bit integer scaled by 10 000
// (four decimal places), so sums and rule arithmetic never pick up binary rounding.
#include <cstdint>
#include <string>
#include <string_view>

namespace pn {

class Currency {
 public:
  static constexpr int64_t kScale = 10000;
  constexpr Currency() = default;
  static constexpr Currency fromUnits(int64_t units) { return Currency(units); }  // 1 = 0.0001
  static constexpr Currency fromInt(int64_t n) { return Currency(n * kScale); }
  // The numeric value of a text's leading number (blanks, a sign, digits, a point, digits; more
  // than four decimals are rounded half away from zero). Anything else reads as 0; `ok` tells.
  static Currency fromText(std::string_view text, bool* ok = nullptr);

  constexpr int64_t units() const { return v_; }
  double toDouble() const { return static_cast<double>(v_) / kScale; }
  // Whole part, towards zero.
  constexpr int64_t whole() const { return v_ / kScale; }
  // The shortest decimal text: "12.5", "10", "-0.25", "0" (no leading blank).
  std::string text() const;
  // With a fixed number of decimals (0..4), rounded half away from zero: "12.50".
  std::string fixed(int decimals) const;
  // The value of that text: rounded half away from zero to 0..4 decimals.
  Currency rounded(int decimals) const;

  constexpr Currency operator+(Currency o) const { return Currency(v_ + o.v_); }
  constexpr Currency operator-(Currency o) const { return Currency(v_ - o.v_); }
  constexpr Currency operator-() const { return Currency(-v_); }
  Currency& operator+=(Currency o) { v_ += o.v_; return *this; }
  Currency& operator-=(Currency o) { v_ -= o.v_; return *this; }
  // Products and quotients are rounded half away from zero to four decimals.
  Currency operator*(Currency o) const;
  Currency operator/(Currency o) const;  // a zero divisor gives 0
  Currency operator*(int64_t n) const { return Currency(v_ * n); }
  constexpr auto operator<=>(const Currency&) const = default;
  constexpr bool isZero() const { return v_ == 0; }

 private:
  constexpr explicit Currency(int64_t v) : v_(v) {}
  int64_t v_ = 0;
};

}  // namespace pn
