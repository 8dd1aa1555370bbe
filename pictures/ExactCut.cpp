#include "ExactCut.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace {

// A signed integer of any size, least significant limb first. The coordinates of a cut are
// integers in units of the least bit among its numbers: a few limbs for the curves'
// coordinates, up to some 32,800 bits for the extended type's extremes.
class Wide {
public:
    Wide() = default;
    // m * 2^shift.
    static Wide Of(std::uint64_t m, int shift, bool negative) {
        Wide w;
        const std::size_t at = static_cast<std::size_t>(shift) / 64;
        const int rest = shift % 64;
        w.limb_.assign(at + 2, 0);
        w.limb_[at] = m << rest;
        if (rest != 0) w.limb_[at + 1] = m >> (64 - rest);
        w.negative_ = negative;
        w.Trim();
        return w;
    }

    bool IsZero() const { return limb_.empty(); }
    bool Negative() const { return negative_; }
    int Sign() const { return limb_.empty() ? 0 : (negative_ ? -1 : 1); }
    Wide Negated() const {
        Wide w = *this;
        w.negative_ = !negative_ && !limb_.empty();
        return w;
    }
    Wide Magnitude() const {
        Wide w = *this;
        w.negative_ = false;
        return w;
    }
    int Bits() const {
        return limb_.empty()
                   ? 0
                   : static_cast<int>((limb_.size() - 1) * 64) + static_cast<int>(std::bit_width(limb_.back()));
    }

    friend Wide operator+(const Wide& a, const Wide& b) {
        Wide w;
        if (a.negative_ == b.negative_) {
            w = AddMagnitudes(a, b);
            w.negative_ = a.negative_;
        } else if (CompareMagnitudes(a, b) >= 0) {
            w = SubtractMagnitudes(a, b);
            w.negative_ = a.negative_;
        } else {
            w = SubtractMagnitudes(b, a);
            w.negative_ = b.negative_;
        }
        w.Trim();
        return w;
    }
    friend Wide operator-(const Wide& a, const Wide& b) { return a + b.Negated(); }
    friend Wide operator*(const Wide& a, const Wide& b) {
        Wide w;
        if (a.IsZero() || b.IsZero()) return w;
        w.limb_.assign(a.limb_.size() + b.limb_.size(), 0);
        for (std::size_t i = 0; i < a.limb_.size(); ++i) {
            unsigned __int128 carry = 0;
            for (std::size_t j = 0; j < b.limb_.size(); ++j) {
                const unsigned __int128 t =
                    static_cast<unsigned __int128>(a.limb_[i]) * b.limb_[j] + w.limb_[i + j] + carry;
                w.limb_[i + j] = static_cast<std::uint64_t>(t);
                carry = t >> 64;
            }
            w.limb_[i + b.limb_.size()] = static_cast<std::uint64_t>(carry);
        }
        w.negative_ = a.negative_ != b.negative_;
        w.Trim();
        return w;
    }
    friend int Compare(const Wide& a, const Wide& b) {
        if (a.Sign() != b.Sign()) return a.Sign() < b.Sign() ? -1 : 1;
        const int m = CompareMagnitudes(a, b);
        return a.negative_ ? -m : m;
    }
    Wide Shifted(int bits) const {
        Wide w;
        if (limb_.empty()) return w;
        const auto limbs = static_cast<std::size_t>(bits / 64);
        const int rest = bits % 64;
        w.limb_.assign(limb_.size() + limbs + 1, 0);
        for (std::size_t i = 0; i < limb_.size(); ++i) {
            w.limb_[i + limbs] |= limb_[i] << rest;
            if (rest != 0) w.limb_[i + limbs + 1] |= limb_[i] >> (64 - rest);
        }
        w.negative_ = negative_;
        w.Trim();
        return w;
    }
    // The magnitude less b's, for magnitudes at least b's, in place: the quotient's loop
    // takes it 64 times.
    void SubtractMagnitude(const Wide& b) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limb_.size(); ++i) {
            const std::uint64_t x = limb_[i], y = i < b.limb_.size() ? b.limb_[i] : 0;
            limb_[i] = x - y - borrow;
            borrow = (x < y || (x == y && borrow != 0)) ? 1 : 0;
        }
        Trim();
    }
    void Double() {
        std::uint64_t carry = 0;
        for (std::uint64_t& v : limb_) {
            const std::uint64_t top = v >> 63;
            v = (v << 1) | carry;
            carry = top;
        }
        if (carry != 0) limb_.push_back(carry);
    }
    friend int CompareMagnitudes(const Wide& a, const Wide& b) {
        if (a.limb_.size() != b.limb_.size()) return a.limb_.size() < b.limb_.size() ? -1 : 1;
        for (std::size_t i = a.limb_.size(); i-- > 0;)
            if (a.limb_[i] != b.limb_[i]) return a.limb_[i] < b.limb_[i] ? -1 : 1;
        return 0;
    }

private:
    void Trim() {
        while (!limb_.empty() && limb_.back() == 0) limb_.pop_back();
        if (limb_.empty()) negative_ = false;
    }
    static Wide AddMagnitudes(const Wide& a, const Wide& b) {
        const Wide& longer = a.limb_.size() >= b.limb_.size() ? a : b;
        const Wide& shorter = a.limb_.size() >= b.limb_.size() ? b : a;
        Wide w;
        w.limb_.assign(longer.limb_.size() + 1, 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < longer.limb_.size(); ++i) {
            const unsigned __int128 t = static_cast<unsigned __int128>(longer.limb_[i]) +
                                        (i < shorter.limb_.size() ? shorter.limb_[i] : 0) + carry;
            w.limb_[i] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        w.limb_.back() = carry;
        return w;
    }
    // |a| - |b|, for |a| >= |b|.
    static Wide SubtractMagnitudes(const Wide& a, const Wide& b) {
        Wide w;
        w.limb_.assign(a.limb_.size(), 0);
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < a.limb_.size(); ++i) {
            const std::uint64_t x = a.limb_[i], y = i < b.limb_.size() ? b.limb_[i] : 0;
            w.limb_[i] = x - y - borrow;
            borrow = (x < y || (x == y && borrow != 0)) ? 1 : 0;
        }
        return w;
    }

    std::vector<std::uint64_t> limb_;
    bool negative_ = false;
};

// A finite number as m * 2^exponent, m odd or zero.
struct Dyadic {
    std::uint64_t m = 0;
    int exponent = 0;
    bool negative = false;
};

Dyadic Trimmed(std::uint64_t m, int exponent, bool negative) {
    if (m == 0) return {};
    const int zeros = std::countr_zero(m);
    return {m >> zeros, exponent + zeros, negative};
}

// An extended value: its significand times 2^(e - 16383 - 63), e at least 1.
Dyadic DyadicOf(ExtendedBits bits) {
    const int e = bits.signExponent & 0x7FFF;
    return Trimmed(bits.significand, std::max(e, 1) - 16383 - 63, (bits.signExponent & 0x8000) != 0);
}

Dyadic DyadicOf(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    if (field != 0) m |= std::uint64_t{1} << 52;
    return Trimmed(m, std::max(field, 1) - 1075, (bits >> 63) != 0);
}

// The number in units of 2^unit, unit at most its exponent.
Wide Units(const Dyadic& d, int unit) { return d.m == 0 ? Wide() : Wide::Of(d.m, d.exponent - unit, d.negative); }

// The double nearest to num / den * 2^unit (ties to even); den is not zero.
double NearestQuotient(Wide num, Wide den, int unit) {
    if (num.IsZero()) return 0;
    const bool negative = num.Negative() != den.Negative();
    num = num.Magnitude();
    den = den.Magnitude();
    // Align den's top bit with num's, so that the quotient's first bit is 1 or 0.
    const int shift = num.Bits() - den.Bits();
    if (shift > 0) den = den.Shifted(shift);
    if (shift < 0) num = num.Shifted(-shift);
    // 64 quotient bits, the first of them of weight 2^shift; a remainder left is the sticky bit.
    std::uint64_t q = 0;
    for (int i = 0; i < 64; ++i) {
        q <<= 1;
        if (CompareMagnitudes(num, den) >= 0) {
            num.SubtractMagnitude(den);
            q |= 1;
        }
        num.Double();
    }
    if (!num.IsZero()) q |= 1;
    // The value is q * 2^(shift - 63 + unit), q's top bit at 63 or 62. Below the least
    // normal double it is rounded in units of 2^-1074; elsewhere the conversion rounds it
    // to 53 bits, the sticky bit well below them, and the scaling is exact.
    const long exponent = static_cast<long>(shift) - 63 + unit;
    const int top = std::bit_width(q) - 1;
    double magnitude = 0;
    if (top + exponent > 1023) {
        magnitude = HUGE_VAL;
    } else if (top + exponent < -1022) {
        const long drop = -1074 - exponent;  // bits below the unit 2^-1074, more than 10
        if (drop <= 64) {
            std::uint64_t kept = drop == 64 ? 0 : q >> drop;
            const std::uint64_t lost = drop == 64 ? q : q & ((std::uint64_t{1} << drop) - 1);
            const std::uint64_t half = std::uint64_t{1} << (drop - 1);
            if (lost > half || (lost == half && (kept & 1) != 0)) ++kept;
            magnitude = std::ldexp(static_cast<double>(kept), -1074);
        }
    } else {
        magnitude = std::ldexp(static_cast<double>(q), static_cast<int>(exponent));
    }
    return negative ? -magnitude : magnitude;
}

// A fraction num / den of the segment's length, den > 0.
struct Fraction {
    Wide num, den;
};

// a < b, both with positive denominators.
bool Less(const Fraction& a, const Fraction& b) { return Compare(a.num * b.den, b.num * a.den) < 0; }

// Which of the box's four edges a cut lies on, if any: its coordinate is the edge's.
enum class Edge { None, X, Y };

struct Cut {
    Fraction t;
    Edge edge = Edge::None;
    double at = 0;  // the edge's coordinate
};

}  // namespace

bool ExactCutToBox(const ExtendedPoint& p, const ExtendedPoint& q, const ExactBox& box, ExactPoint& from,
                   ExactPoint& to) {
    const Dyadic numbers[] = {DyadicOf(p.x),      DyadicOf(p.y),     DyadicOf(q.x),       DyadicOf(q.y),
                              DyadicOf(box.left), DyadicOf(box.top), DyadicOf(box.right), DyadicOf(box.bottom)};
    int unit = 0;
    bool any = false;
    for (const Dyadic& d : numbers) {
        if (d.m == 0) continue;
        unit = any ? std::min(unit, d.exponent) : d.exponent;
        any = true;
    }
    const Wide px = Units(numbers[0], unit), py = Units(numbers[1], unit);
    const Wide dx = Units(numbers[2], unit) - px, dy = Units(numbers[3], unit) - py;
    // Liang-Barsky on exact fractions: the segment is p + t * (q - p) for t in [0, 1].
    const Wide one = Wide::Of(1, 0, false);
    Cut enter{{Wide(), one}, Edge::None, 0};
    Cut leave{{one, one}, Edge::None, 0};
    const struct {
        const Wide& towards;  // how far the coordinate moves along the segment
        const Wide& start;
        const Dyadic& edge;
        double at;
        bool low;  // the box lies above the edge's coordinate
        Edge kind;
    } edges[] = {{dx, px, numbers[4], box.left, true, Edge::X},
                 {dx, px, numbers[6], box.right, false, Edge::X},
                 {dy, py, numbers[5], box.top, true, Edge::Y},
                 {dy, py, numbers[7], box.bottom, false, Edge::Y}};
    for (const auto& e : edges) {
        // Inside this edge where start + t * towards - edge has the box's sign.
        const Wide room = Units(e.edge, unit) - e.start;
        if (e.towards.IsZero()) {
            if (e.low ? room.Sign() > 0 : room.Sign() < 0) return false;
            continue;
        }
        Fraction t{room, e.towards};
        if (t.den.Negative()) t = {t.num.Negated(), t.den.Negated()};
        // Moving into the box's side of the edge enters, moving out of it leaves.
        const bool entering = e.low ? !e.towards.Negative() : e.towards.Negative();
        if (entering) {
            if (Less(enter.t, t)) enter = {t, e.kind, e.at};
        } else if (Less(t, leave.t)) {
            leave = {t, e.kind, e.at};
        }
    }
    if (Less(leave.t, enter.t)) return false;
    const auto pointAt = [&](const Cut& cut, const ExactPoint& end) {
        if (cut.edge == Edge::None) return end;
        // p + t * d as one fraction over t's denominator.
        const auto along = [&](const Wide& start, const Wide& d) {
            return NearestQuotient(start * cut.t.den + cut.t.num * d, cut.t.den, unit);
        };
        return cut.edge == Edge::X ? ExactPoint{cut.at, along(py, dy)} : ExactPoint{along(px, dx), cut.at};
    };
    from = pointAt(enter, p.nearest);
    to = pointAt(leave, q.nearest);
    return true;
}
