// The timeline that the speaker and the voice share the shape of: segments laid end to end on
// the clock's Elapsed() time base, oldest first, each with a start_s and a duration_s.
#pragma once

#include <deque>
#include <vector>

namespace platform {

template <class Segment>
double SegmentEnd(const Segment& segment) {
    return segment.start_s + segment.duration_s;
}

// The segments that overlap [from_s, to_s), oldest first.
template <class Segment>
std::vector<Segment> SegmentsOverlapping(const std::deque<Segment>& segments, double from_s,
                                         double to_s) {
    std::vector<Segment> overlapping;
    for (const Segment& segment : segments) {
        if (segment.start_s >= to_s) break;
        if (SegmentEnd(segment) > from_s) overlapping.push_back(segment);
    }
    return overlapping;
}

template <class Segment>
void DropSegmentsEndedBefore(std::deque<Segment>& segments, double before_s) {
    while (!segments.empty() && SegmentEnd(segments.front()) < before_s) segments.pop_front();
}

// Silence from `now` on: what has not begun is dropped, what is sounding ends here.
template <class Segment>
void CutSegmentsAt(std::deque<Segment>& segments, double now) {
    while (!segments.empty() && segments.back().start_s >= now) segments.pop_back();
    if (!segments.empty() && SegmentEnd(segments.back()) > now)
        segments.back().duration_s = now - segments.back().start_s;
}

}  // namespace platform
