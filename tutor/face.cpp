// The animated tutor face: the greeting draws one face fifteen times with varying eyes and mouth
// and keeps each as an image; afterwards the face wait bounces two faces while it waits for a
// deciding key, and the title glide slides the title past two faces while a set number is
// typed. After the greeting nothing is drawn afresh: only captured images are put back.
#include <array>
#include <string>

#include "tutor/tutor.h"

namespace tutor {
namespace {

// Draws fifteen expressions of one face, stores them, and then animates by putting the stored
// images back. The first AnimateFace call only fills the store and returns an empty key; a later
// one runs the bouncing wait and returns the key that ended it. TitleGlideStep makes one small
// move per call, so its caller has to poll in a loop; it needs the images of that first call and
// the title kept by KeepTitleForGlide. Positions and the current expression live in face_, so both
// animations pick up where they stopped.
constexpr int kFaceCount = 15;
constexpr int kBaseHead = 0;
// The base head rectangle fits the greeting centre that the loading screen uses (159, 156).
constexpr int kHeadLeft = 132, kHeadTop = 136, kHeadRight = 186, kHeadBottom = 182;

// The partner of face image k in a pair; sad images pair with sad ones.
constexpr std::array<int, kFaceCount + 1> kPartner = {0, 15, 14, 12, 13, 11, 9, 10,
                                                      7, 12, 8,  5,  3,  4,  2, 1};

// 15 is divisible by three too but is not sad. No two sad images are neighbours and the last is
// 12, so one step on from a sad image reaches a cheerful one and stays within 15.
bool IsSad(int k) {
    return k == 3 || k == 6 || k == 9 || k == 12;
}

// The face wait's bounce limits and home corners.
constexpr int kVTop = 96, kVBottom = -1, kHRight = 16, kHLeft = -14;
constexpr int kFirstX = 239, kFirstY = 125, kSecondX = 24, kSecondY = 25;

// The title glide: the copies travel 72 pixels and stand 70 apart; faces swap over 16 moves.
// The title, as the prompt first shows it, and the top-left corner it glides from.
constexpr int kTitleLeft = 118, kTitleTop = 70, kTitleRight = 206, kTitleBottom = 80;
constexpr int kGlideHomeX = 80, kGlideHomeY = 35;
constexpr int kGlideTravel = 72, kGlideDrop = 70, kSwapMoves = 16;
// An image is 55 pixels wide, so at the largest drawn offset, 26, the left face covers columns 106
// to 160 and the right one 160 to 214: they meet without crossing.
constexpr int kGlideFaceX = 80, kGlideMirrorX = 186, kGlideHigh = 44, kGlideLow = 60;
constexpr int kGlideFaceLimit = 26, kExpressionsPerPhase = 7;

}  // namespace

// The pairing is not mutual: 9 brings 12, while 12 brings 3. A number outside 1 to 15 draws
// nothing, which also keeps the bare head of image 0 from being shown as a face.
void Tutor::ShowFacePair(int k, int x1, int y1, int x2, int y2) {
    if (k < 1 || k > kFaceCount) return;
    auto& g = pc.display().graphics();
    g.Put(x1, y1, face_.images[static_cast<size_t>(k)]);
    g.Put(x2, y2, face_.images[static_cast<size_t>(kPartner[static_cast<size_t>(k)])]);
}

std::string Tutor::AnimateFace(int x, int y, FaceCue cue) {
    auto& g = pc.display().graphics();
    auto pen_to = [&g](int a, int b) {
        g.Draw("BM" + std::to_string(a) + "," + std::to_string(b));
    };

    if (!face_.wait.images_made) {
        pc.display().Locate(24, 1);
        PrintCentred(" " + keys::kQuote + "LEXIVANT!" + keys::kQuote);
        for (int k = 1; k <= kFaceCount; ++k) {
            HotKeyHandler(pc.KeyWaiting() ? pc.InKey() : std::string());
            TuneStep();

            if (k == 1) {
                // The outer disc comes first: its fill runs from the centre to the colour 2 rim
                // and would cover an inner disc already there.
                g.Circle(x, y, 25, 2);
                g.Paint(x, y, 2, 2);
                g.Circle(x, y, 12, 3);
                g.Paint(x, y, 3, 3);
                face_.images[kBaseHead] = g.Get(kHeadLeft, kHeadTop, kHeadRight, kHeadBottom);
            } else {
                g.Put(kHeadLeft, kHeadTop, face_.images[kBaseHead]);
            }

            const bool sad = IsSad(k);
            const int e1 = RandomInRange(1, 7);
            const int e2 = RandomInRange(1, 7);
            // The two sides vary independently. A value of 1 puts the small disc high and close
            // in, 6 pixels aside and 18 up; a value of 7 puts it 12 aside and 12 up.
            g.Line(x - 4, y - 7, x - e2 - 4, y + e2 - 20, 0);
            g.Line(x + 4, y - 7, x + e1 + 4, y + e1 - 20, 0);
            g.Circle(x - e2 - 5, y + e2 - 19, 2, 3);
            g.Paint(x - e2 - 5, y + e2 - 19, 3, 3);
            g.Circle(x + e1 + 5, y + e1 - 19, 2, 3);
            g.Paint(x + e1 + 5, y + e1 - 19, 3, 3);
            // Angles are in radians, anticlockwise from the right: 0.8 to 2.4 is the top of a
            // circle, a frown, and 3.6 to 5.8 its bottom, a smile.
            if (sad)
                g.Arc(x, y + 10, 7, 0, 0.8, 2.4);
            else
                g.Arc(x, y, 7, 0, 3.6, 5.8);

            // DRAW keeps its colour from string to string, so this 0 holds for the strokes below
            // up to the c2 of an open mouth.
            g.Draw("c0");
            const int w = sad ? 7 : RandomInRange(3, 7);
            pen_to(x - 6, y - 3);
            g.Draw("r3");
            pen_to(x - w, y - 2);
            g.Draw("r1");
            // The short marks sit lower and lower from image 3 to image 12.
            switch (k) {
                // Both marks use the heights -1, 2, 5 and 8 from the centre, the right one a sad
                // image behind the left; in image 3 it therefore stands at 8 while the left starts
                // at -1.
                case 3:
                    pen_to(x - 4, y - 1), g.Draw("d1");
                    pen_to(x + 4, y + 8), g.Draw("d1");
                    pen_to(x - 2, y + 5), g.Draw("r4");
                    pen_to(x - 4, y + 6), g.Draw("r3");
                    pen_to(x - 5, y + 7), g.Draw("r2");
                    break;
                case 6:
                    pen_to(x - 4, y + 2), g.Draw("d1");
                    pen_to(x + 4, y - 1), g.Draw("d1");
                    break;
                case 9:
                    pen_to(x - 4, y + 5), g.Draw("d1");
                    pen_to(x + 4, y + 2), g.Draw("d1");
                    break;
                case 12:
                    pen_to(x - 4, y + 8), g.Draw("d1");
                    pen_to(x + 4, y + 5), g.Draw("d1");
                    break;
                default:
                    break;
            }
            pen_to(x + 6, y - 3);
            g.Draw("l3");
            pen_to(x + w, y - 2);
            g.Draw("l1");

            const int nose[][2] = {{-2, -3}, {-1, -2}, {-1, -1}, {-1, 0},
                                   {-2, 1},  {2, 1},   {-1, 2},  {1, 2}};
            for (const auto& p : nose) g.PSet(x + p[0], y + p[1], 0);
            const int c = sad ? y + 2 : y;
            const int cheeks[][2] = {{7, 0},  {6, 1},  {6, 2},  {6, 3},  {7, 4},  {8, 5},
                                     {-7, 0}, {-6, 1}, {-6, 2}, {-6, 3}, {-7, 4}, {-8, 5}};
            for (const auto& p : cheeks) g.PSet(x + p[0], c + p[1], 0);

            if (!sad) {
                if (RandomInRange(1, 2) == 1) pen_to(x - 2, y + 5), g.Draw("R4");
                if (RandomInRange(1, 3) == 2) pen_to(x - 1, y + 7), g.Draw("R2");
                if (RandomInRange(1, 3) == 2) {  // an open mouth
                    pen_to(x - 3, y + 3), g.Draw("R6");
                    pen_to(x - 5, y + 4), g.Draw("R10");
                    pen_to(x - 5, y + 5), g.Draw("R10");
                    pen_to(x - 4, y + 6), g.Draw("R8");
                    pen_to(x - 3, y + 7), g.Draw("R6");
                    pen_to(x - 2, y + 8), g.Draw("R4");
                    g.Draw("c2");
                    pen_to(x - 2, y + 6), g.Draw("R4");
                    pen_to(x - 2, y + 7), g.Draw("R4");
                    pen_to(x - 2, y + 8), g.Draw("R4");
                    pen_to(x, y + 6), g.Draw("c0d2");
                }
            }
            // The capture reaches 27 pixels aside where the head has a radius of 25, so its blank
            // edge wipes the trail when the image is put back one pixel further on.
            face_.images[static_cast<size_t>(k)] = g.Get(x - 27, y - 23, x + 27, y + 23);
        }
        face_.wait.images_made = true;
        return {};
    }

    // The face wait; its offsets and expression carry over from one wait to the next.
    if (!face_.wait.wait_ready) {
        face_.wait.current_image = 3;
        face_.wait.hold_length = 1;
        face_.wait.vertical = 1;
        face_.wait.vertical_step = 1;
        face_.wait.horizontal_step = 1;
        face_.wait.wait_ready = true;
    }
    int steps = 0;
    std::string key;
    for (;;) {
        if (++face_.wait.current_image > kFaceCount) face_.wait.current_image = 1;
        for (;;) {
            FastPause(kFacePause);
            // The limits are tested before drawing, so each is passed by one: vertical climbs to
            // 97, is drawn there and turns, then falls to -2; horizontal runs between -15 and 17.
            if (face_.wait.vertical > kVTop) AlertTone(), face_.wait.vertical_step = -1;
            if (face_.wait.vertical < kVBottom) AlertTone(), face_.wait.vertical_step = 1;
            if (face_.wait.horizontal > kHRight) AlertTone(), face_.wait.horizontal_step = -1;
            if (face_.wait.horizontal < kHLeft) AlertTone(), face_.wait.horizontal_step = 1;
            if (IsSad(face_.wait.current_image)) ++face_.wait.current_image;
            // A sad wait picks a sad image afresh on each step, whatever the hold length.
            if (cue == FaceCue::Sad) face_.wait.current_image = 3 * RandomInRange(1, 4);
            ShowFacePair(face_.wait.current_image, kFirstX + face_.wait.horizontal,
                         kFirstY - face_.wait.vertical, kSecondX - face_.wait.horizontal,
                         kSecondY + face_.wait.vertical);
            face_.wait.vertical += face_.wait.vertical_step;
            face_.wait.horizontal += face_.wait.horizontal_step;
            ++steps;
            key = pc.InKey();
            TuneStep();
            if (!key.empty() || steps >= face_.wait.hold_length) break;
            pc.Idle();
        }
        steps = 0;
        static constexpr int kHoldLengths[] = {1, 5, 10};
        face_.wait.hold_length = kHoldLengths[RandomInRange(1, 3) - 1];

        // Help, the quit question and the puzzle leave the wait going on.
        const HotKeyUse use = HotKeyHandler(key);
        if (use == HotKeyUse::Dialog || use == HotKeyUse::Puzzle) key.clear();
        if (key == keys::kEnter || key == keys::kEsc) return key;
        const bool scroll = key == keys::kUp || key == keys::kDown || key == keys::kLeft ||
                            key == keys::kRight || key == keys::kPageUp || key == keys::kPageDown;
        if (scroll || key.empty()) {
            if (key.empty()) pc.Idle();
            continue;
        }
        // The blank shuffles on the selection screen; after a drilled word it ends the wait.
        if (key == keys::kBlank && selection_active()) continue;
        return key;
    }
}

void Tutor::KeepTitleForGlide() {
    face_.title = pc.display().graphics().Get(kTitleLeft, kTitleTop, kTitleRight, kTitleBottom);
}

void Tutor::TitleGlideStep() {
    auto& g = pc.display().graphics();
    TitleGlideState& s = face_.glide;
    constexpr int home_x = kGlideHomeX, home_y = kGlideHomeY;

    // x1 stays between 80 and 152 once it is set, so 0 can mark a glide not yet begun. The
    // sub-step starts at 2 so that the faces are drawn on the first call, then on every third.
    if (s.x1 == 0) {
        s.x1 = home_x;
        s.y1 = home_y;
        s.x2 = home_x + kGlideTravel;
        s.y2 = home_y + kGlideDrop;
        s.sub_step = 2;
    }
    if (s.hold == 0) {
        if (++s.current_image > kFaceCount) s.current_image = 1;
        if (s.sad_phase)
            s.current_image = 3 * RandomInRange(1, 4);
        else if (IsSad(s.current_image))
            ++s.current_image;
        s.hold = RandomInRange(5, 40);
        // The flip on the seventh choice takes effect with the next one: seven expressions of one
        // mood, then seven of the other.
        if (++s.expression_count >= kExpressionsPerPhase) {
            s.expression_count = 0;
            s.sad_phase = !s.sad_phase;
        }
    }
    --s.hold;

    // The copies run against each other: x1 goes from 80 to 152 while x2 goes from 152 to 80, and
    // at either end both turn. They pass at column 116, 70 pixels apart in height.
    if (s.x1 == home_x) {
        s.x2 = home_x + kGlideTravel;
        s.apart = true;
        AlertTone();
    } else if (s.x1 == home_x + kGlideTravel) {
        s.x2 = home_x;
        s.apart = false;
        AlertTone();
    }
    if (s.apart) {
        ++s.x1;
        --s.x2;
    } else {
        --s.x1;
        ++s.x2;
    }

    if (++s.sub_step > 2) {
        s.sub_step = 0;
        if (s.swapping) {
            // The faces trade heights here: after a turn to the right the left face rises from 60
            // to 45 in 16 moves, and the plain drawing below then takes over at 44.
            if (s.drifting_right)
                ShowFacePair(s.current_image, s.face_offset + kGlideFaceX, kGlideLow - s.swap_move,
                             kGlideMirrorX - s.face_offset, s.swap_move + kGlideHigh);
            else
                ShowFacePair(s.current_image, s.face_offset + kGlideFaceX, s.swap_move + kGlideHigh,
                             kGlideMirrorX - s.face_offset, kGlideLow - s.swap_move);
            if (++s.swap_move == kSwapMoves) {
                s.swap_move = 0;
                s.swapping = false;
            }
        } else {
            // Offset 27 or -1 turns the drift, starts the swap and skips this drawing; the step at
            // the end brings the offset straight back to 26 or 0, so the swap takes place within
            // the limits.
            if (s.face_offset > kGlideFaceLimit || s.face_offset < 0) {
                AlertTone();
                s.drifting_right = !s.drifting_right;
                s.swapping = true;
                s.swap_move = 0;
            }
            if (!s.swapping) {
                if (s.drifting_right)
                    ShowFacePair(s.current_image, s.face_offset + kGlideFaceX, kGlideHigh,
                                 kGlideMirrorX - s.face_offset, kGlideLow);
                else
                    ShowFacePair(s.current_image, s.face_offset + kGlideFaceX, kGlideLow,
                                 kGlideMirrorX - s.face_offset, kGlideHigh);
            }
            s.face_offset += s.drifting_right ? 1 : -1;
        }
    }
    FastPause(3);
    g.Put(s.x1, s.y1, face_.title);
    g.Put(s.x2, s.y2, face_.title);
}

}  // namespace tutor
