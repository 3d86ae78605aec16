// Sharp-bilinear enlargement of the adapter's picture.
#include "platform/backends/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/colours.h"

namespace platform {

PixelRect PictureArea(int window_width, int window_height) {
    // The tube's shape: four across to three down.
    constexpr int kAspectAcross = 4, kAspectDown = 3;
    PixelRect area;
    if (window_width * kAspectDown <= window_height * kAspectAcross) {
        area.w = window_width;
        area.h = window_width * kAspectDown / kAspectAcross;
    } else {
        area.h = window_height;
        area.w = window_height * kAspectAcross / kAspectDown;
    }
    area.x = (window_width - area.w) / 2;
    area.y = (window_height - area.h) / 2;
    return area;
}

namespace {

constexpr int kWeightOne = 256;

uint32_t Blend(uint32_t a, uint32_t b, int weight) {
    const uint32_t keep = kWeightOne - weight;
    const uint32_t red_blue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8;
    const uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8;
    return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

// Blend over whole rows, a byte at a time: each channel's sum fits 16 bits, so the compiler
// blends many channels at once, with the very result of Blend (whose top byte is 0, as in
// every colour the rows hold).
void BlendRows(const uint32_t* a, const uint32_t* b, int weight, int count, uint32_t* out) {
    const auto* __restrict from_a = reinterpret_cast<const uint8_t*>(a);
    const auto* __restrict from_b = reinterpret_cast<const uint8_t*>(b);
    auto* __restrict to = reinterpret_cast<uint8_t*>(out);
    const uint16_t keep = static_cast<uint16_t>(kWeightOne - weight);
    const uint16_t take = static_cast<uint16_t>(weight);
    const size_t bytes = static_cast<size_t>(count) * sizeof(uint32_t);
    for (size_t i = 0; i < bytes; ++i)
        to[i] = static_cast<uint8_t>((from_a[i] * keep + from_b[i] * take) >> 8);
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::Taps(int frame_size, int area_size) {
    const int factor = std::max(1, area_size / frame_size);
    const int enlarged = frame_size * factor;
    std::vector<Tap> taps(area_size);
    for (int x = 0; x < area_size; ++x) {
        // Centre of area pixel x in the enlarged picture's pixel coordinates.
        const double u = std::max(0.0, (x + 0.5) * enlarged / area_size - 0.5);
        int i = static_cast<int>(u);
        double fraction = u - i;
        if (i >= enlarged - 1) i = enlarged - 1, fraction = 0;
        Tap& tap = taps[x];
        tap.first = i / factor;
        tap.second = std::min(i + 1, enlarged - 1) / factor;
        tap.weight =
            tap.first == tap.second ? 0 : static_cast<int>(std::lround(fraction * kWeightOne));
        if (tap.weight == 0) tap.second = tap.first;
        if (tap.weight == kWeightOne) tap.first = tap.second, tap.weight = 0;
    }
    return taps;
}

void SharpScaler::Layout(int frame_width, int frame_height, int area_width, int area_height) {
    frame_width_ = frame_width;
    frame_height_ = frame_height;
    area_width_ = area_width;
    area_height_ = area_height;
    columns_ = Taps(frame_width, area_width);
    rows_ = Taps(frame_height, area_height);
    columns_exact_ = std::all_of(columns_.begin(), columns_.end(),
                                 [](const Tap& tap) { return tap.weight == 0; });
    rgb_.assign(frame_width, 0);
    column_end_.assign(frame_width, 0);
    for (int x = 0; x < area_width; ++x) column_end_[columns_[x].first] = x + 1;
    row_a_.assign(area_width, 0);
    row_b_.assign(area_width, 0);
}

PixelRect SharpScaler::AreaCovering(const PixelRect& frame_rect) const {
    if (frame_rect.empty()) return {};
    // Both frame pixels of a tap grow with the area's pixel (first <= second), so the taps that
    // reach into [from, from + count) are one run, found by halving.
    const auto span = [](const std::vector<Tap>& taps, int from, int count, int& first, int& last) {
        const auto begin = std::partition_point(taps.begin(), taps.end(),
                                                [&](const Tap& t) { return t.second < from; });
        const auto end = std::partition_point(begin, taps.end(),
                                              [&](const Tap& t) { return t.first < from + count; });
        first = begin == end ? -1 : static_cast<int>(begin - taps.begin());
        last = static_cast<int>(end - taps.begin()) - 1;
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span(columns_, frame_rect.x, frame_rect.w, x0, x1);
    span(rows_, frame_rect.y, frame_rect.h, y0, y1);
    if (x0 < 0 || y0 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void SharpScaler::Scale(const IndexedFrame& frame, const PixelRect& area_rect, uint32_t* out,
                        int out_pitch, int out_x, int out_y) {
    if (frame.width != frame_width_ || frame.height != frame_height_ || area_rect.empty()) return;
    const int x0 = area_rect.x, x1 = area_rect.x + area_rect.w;
    // Frame rows already spread across into row_a_ / row_b_; consecutive area rows mostly share
    // their frame row, so each frame row is spread once.
    int row_in_a = -1, row_in_b = -1;
    // The frame row's colours are looked up once each, not once per area pixel they cover.
    const int first_column = columns_[x0].first, last_column = columns_[x1 - 1].second;
    const auto spread = [&](int frame_row, std::vector<uint32_t>& into) {
        const uint8_t* colours = frame.pixels.data() + static_cast<size_t>(frame_row) * frame.width;
        for (int c = first_column; c <= last_column; ++c) rgb_[c] = kColourRgb[colours[c] & 15];
        if (columns_exact_) {
            // Runs of area columns show one frame column each.
            for (int x = x0; x < x1;) {
                const int column = columns_[x].first;
                const uint32_t colour = rgb_[column];
                const int end = std::min(x1, column_end_[column]);
                std::fill(into.begin() + x, into.begin() + end, colour);
                x = end;
            }
            return;
        }
        for (int x = x0; x < x1; ++x) {
            const Tap& tap = columns_[x];
            into[x] = tap.weight == 0 ? rgb_[tap.first]
                                      : Blend(rgb_[tap.first], rgb_[tap.second], tap.weight);
        }
    };
    for (int y = area_rect.y; y < area_rect.y + area_rect.h; ++y) {
        const Tap& tap = rows_[y];
        if (row_in_a != tap.first) {
            if (row_in_b == tap.first) {
                std::swap(row_a_, row_b_);
                std::swap(row_in_a, row_in_b);
            } else {
                spread(tap.first, row_a_);
                row_in_a = tap.first;
            }
        }
        uint32_t* line = out + static_cast<size_t>(y - out_y) * out_pitch + (x0 - out_x);
        if (tap.weight == 0) {
            std::memcpy(line, row_a_.data() + x0, sizeof(uint32_t) * area_rect.w);
            continue;
        }
        if (row_in_b != tap.second) {
            spread(tap.second, row_b_);
            row_in_b = tap.second;
        }
        BlendRows(row_a_.data() + x0, row_b_.data() + x0, tap.weight, area_rect.w, line);
    }
}

}  // namespace platform
