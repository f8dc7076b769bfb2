/*
 * Hands the base class a table of five steps, each with a wait, a group number, a function that
 * builds the path for body i, and an easing. Within a path function the waypoints are fixed and
 * only the last one depends on i, through RowOf, so a group shares one line and parts at its end.
 * The first and last steps bind a side of 1 or -1 into RoundTheBottom.
 */
#include "game/waves/Type27.h"

namespace {
using V = sky::Vec3;
constexpr float kTop = 3.2f;

// The last two points share x 1.8, so the run ends by climbing its own column; Nhom3 and Nhom4 end
// likewise at x 0 and -1.8.
std::vector<V> Nhom2(int i) {
    return {{-6.3f, -2.4f, 0.0f}, {-0.9f, -0.8f, 0.0f}, {1.8f, 0.8f, 0.0f},  {2.7f, 2.4f, 0.0f},
            {1.8f, 4.0f, 0.0f},   {0.0f, 4.8f, 0.0f},   {-1.8f, 4.0f, 0.0f}, {-2.7f, 2.4f, 0.0f},
            {-1.8f, 0.0f, 0.0f},  {0.0f, -0.8f, 0.0f},  {1.8f, 0.0f, 0.0f},  {1.8f, Type26::RowOf(kTop, i), 0.0f}};
}

std::vector<V> Nhom3(int i) {
    return {{6.3f, 6.4f, 0.0f},  {0.0f, 4.0f, 0.0f},   {-1.8f, 2.4f, 0.0f}, {-2.7f, 0.0f, 0.0f}, {-1.8f, -0.8f, 0.0f},
            {0.0f, -1.6f, 0.0f}, {2.7f, -0.8f, 0.0f},  {2.7f, 0.8f, 0.0f},  {0.0f, 2.4f, 0.0f},  {-1.8f, 0.8f, 0.0f},
            {-0.9f, 0.0f, 0.0f}, {0.0f, 0.8f, 0.0f},   {0.0f, Type26::RowOf(kTop, i), 0.0f}};
}

std::vector<V> Nhom4(int i) {
    return {{6.3f, -2.4f, 0.0f}, {0.9f, -1.6f, 0.0f}, {-0.9f, -0.8f, 0.0f}, {-1.8f, 1.6f, 0.0f},
            {-0.9f, 4.0f, 0.0f}, {1.8f, 4.0f, 0.0f},  {2.7f, 1.6f, 0.0f},   {1.8f, 0.0f, 0.0f},
            {-0.9f, 0.0f, 0.0f}, {-1.8f, 0.8f, 0.0f}, {-1.8f, Type26::RowOf(kTop, i), 0.0f}};
}
}  // namespace

const Type26::Plan& Type27::Steps() const {
    static const Plan plan{
        .park = {6.0f, 6.0f, 6.0f},
        .steps =
            {
                {0.0f, 0, [](int i) { return RoundTheBottom(1.0f, kTop, i); }, sky::Ease::InOutQuad},
                {4.0f, 1, Nhom2, sky::Ease::Linear},
                {4.0f, 2, Nhom3, sky::Ease::Linear},
                {4.0f, 3, Nhom4, sky::Ease::Linear},
                {4.0f, 4, [](int i) { return RoundTheBottom(-1.0f, kTop, i); }, sky::Ease::InOutQuad},
            },
        .delay1 = 24.0f,
    };
    return plan;
}
