// The animated face: the greeting's images, the pairs, and the face wait's first expression,
// its sad faces under the miss cue, its keys and its bounce.
#include <string>

#include "tests/tutor/kit_fixture.h"

namespace tutor_test {
namespace {

// The sad faces are images 3, 6, 9 and 12. 15 is not among them, so a test for multiples of three
// cannot replace this list. 0, which ImageAt gives for no match, counts as not sad.
bool IsSad(int k) {
    return k == 3 || k == 6 || k == 9 || k == 12;
}

class Face : public TutorTest {
  protected:
    // ImageAt compares the screen with the images that this first call makes, so a test has to
    // greet before it looks for a face.
    void Greet() {
        GraphicsScreen();
        tutor->AnimateFace(159, 156);
    }
    // The face image shown with its top-left corner at (x, y), or 0 when none matches.
    int ImageAt(int x, int y) const {
        const auto& g = pc->display().graphics();
        // Get takes both corners as part of the area, so adding 54 and 46 reads 55 by 47 pixels,
        // the size of a face image.
        const auto shown = g.Get(x, y, x + 54, y + 46);
        // Image 0 is passed over, which leaves 0 free to mean no match. Every pixel has to agree,
        // so a face that is partly drawn over is not found.
        for (int k = 1; k <= 15; ++k)
            if (shown.pixels == rooms().face().images[static_cast<size_t>(k)].pixels) return k;
        return 0;
    }
    // Five words at five to a set make one set. The caller still has to set selection_active
    // itself.
    void SetUpSelection() {
        rooms().retrieval().word_list = {"one", "two", "three", "four", "five"};
        rooms().retrieval().word_count = 5;
        rooms().retrieval().number_of_sets = "1";
        Set(shared::cfg::kWordsPerSet, 5);
        rooms().selection().set_number = 1;
    }
};

TEST_F(Face, GreetingMakesFifteenImages) {
    Start();
    Greet();
    EXPECT_TRUE(rooms().face().wait.images_made);
    EXPECT_EQ(rooms().face().images[0].width, 55);
    for (int k = 1; k <= 15; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rooms().face().images[static_cast<size_t>(k)].width, 55);
        EXPECT_EQ(rooms().face().images[static_cast<size_t>(k)].height, 47);
        EXPECT_LE(rooms().face().images[static_cast<size_t>(k)].StorageWords(), 615)
            << "fits its buffer";
    }
    EXPECT_EQ(Columns(24, 15, 26), " \"LEXIVANT!\"");
    // The position given to AnimateFace is the centre: 27 and 23 are half of 55 and 47, so the
    // corner is at (132, 133).
    EXPECT_EQ(ImageAt(159 - 27, 156 - 23), 15) << "the last image stays on the screen";
    EXPECT_EQ(pc->display().graphics().Point(159 + 20, 156), 2) << "the head's ring";
}

TEST_F(Face, PairsMatchSadWithSad) {
    Start();
    Greet();
    for (int k = 1; k <= 15; ++k) {
        SCOPED_TRACE(k);
        // Without this a face left from the previous round could be taken for one drawn in this
        // round.
        pc->display().graphics().Clear();
        tutor->ShowFacePair(k, 10, 10, 200, 100);
        EXPECT_EQ(ImageAt(10, 10), k);
        const int partner = ImageAt(200, 100);
        // A missing partner gives 0, which is not sad, so for a cheerful k the next check alone
        // would let it pass.
        ASSERT_NE(partner, 0);
        EXPECT_EQ(IsSad(partner), IsSad(k));
    }
}

TEST_F(Face, PairsOutsideTheImagesDrawNothing) {
    Start();
    Greet();
    pc->display().graphics().Clear();
    const auto before = pc->display().graphics().pixels();
    // 0 and 16 lie just outside the range 1 to 15 on either side.
    tutor->ShowFacePair(0, 10, 10, 200, 100);
    tutor->ShowFacePair(16, 10, 10, 200, 100);
    EXPECT_TRUE(pc->display().graphics().pixels() == before);
}

TEST_F(Face, FirstWaitShowsImageFourAndEndsOnEnter) {
    Start();
    Greet();
    // The key is already waiting when the wait begins, yet the first two faces must still be drawn
    // before it is returned.
    pc->keyboard().Push(tutor::keys::kEnter);
    EXPECT_EQ(tutor->AnimateFace(50, 50), tutor::keys::kEnter);
    EXPECT_EQ(rooms().face().wait.current_image, 4);
    EXPECT_EQ(ImageAt(239, 124), 4);  // h 0, v 1
    EXPECT_EQ(ImageAt(24, 26), 13);
}

TEST_F(Face, MissCueShowsOnlySadFaces) {
    Start("WAIT 20 ESC");
    Greet();
    EXPECT_EQ(tutor->AnimateFace(50, 50, tutor::FaceCue::Sad), tutor::keys::kEsc);
    // The position has already been moved on for the next face, so one step is taken back to find
    // the face now on the screen. The corner is (239 + horizontal, 125 - vertical).
    const int shown =
        ImageAt(239 + rooms().face().wait.horizontal - rooms().face().wait.horizontal_step,
                125 - (rooms().face().wait.vertical - rooms().face().wait.vertical_step));
    EXPECT_TRUE(IsSad(shown)) << shown;
    EXPECT_TRUE(IsSad(rooms().face().wait.current_image));
}

TEST_F(Face, BlankShufflesOnTheSelectionScreenAndEndsOtherWaits) {
    Start("SPACE WAIT 5 x");
    Greet();
    SetUpSelection();
    rooms().selection().selection_active = true;
    EXPECT_EQ(tutor->AnimateFace(50, 50), "x");

    // A new tutor drops the selection set up above, so the blank is now an ordinary key and is
    // returned.
    Start("SPACE");
    Greet();
    EXPECT_EQ(tutor->AnimateFace(50, 50), " ");
}

TEST_F(Face, ScrollKeysKeepTheFacesGoing) {
    // If Down or PgUp ended the wait, it would be returned in place of Enter.
    Start("DOWN WAIT 5 PGUP WAIT 5 ENTER");
    Greet();
    SetUpSelection();
    rooms().selection().selection_active = true;
    EXPECT_EQ(tutor->AnimateFace(50, 50), tutor::keys::kEnter);
}

TEST_F(Face, FacesTurnAtTheTopWithAnAlertTone) {
    Start();
    Greet();
    // With wait_ready set, the wait goes on from the values placed here: vertical 97, rising by 1.
    rooms().face().wait.wait_ready = true;
    rooms().face().wait.current_image = 1;
    rooms().face().wait.hold_length = 1;
    rooms().face().wait.vertical = 97;
    rooms().face().wait.vertical_step = 1;
    rooms().face().wait.horizontal_step = 1;
    // Only the sounds of the turn itself may be counted.
    host->sounds.clear();
    pc->keyboard().Push(tutor::keys::kEnter);
    tutor->AnimateFace(50, 50);
    EXPECT_EQ(rooms().face().wait.vertical_step, -1);
    EXPECT_EQ(rooms().face().wait.vertical, 96);
    EXPECT_EQ(CountSounds("tone 60 1"), 1);
}

TEST_F(Face, TitleGlideMovesTheCopiesApart) {
    Start();
    Greet();
    auto& g = pc->display().graphics();
    g.Clear();
    // A plain block of colour 3 serves as the title, so a single pixel is enough to find each
    // copy.
    g.FilledBox(0, 0, 88, 10, 3);
    rooms().face().title = g.Get(0, 0, 88, 10);
    g.Clear();
    tutor->TitleGlideStep();
    EXPECT_NE(ImageAt(80, 60), 0) << "the faces come with the first step";
    EXPECT_NE(ImageAt(186, 44), 0);
    // One step has been made already, so this brings the total to ten: x1 goes from 80 to 90 and
    // x2 from 152 to 142.
    for (int i = 1; i < 10; ++i) tutor->TitleGlideStep();
    EXPECT_EQ(rooms().face().glide.x1, 80 + 10);
    EXPECT_EQ(rooms().face().glide.x2, 80 + 72 - 10);
    EXPECT_EQ(rooms().face().glide.y2 - rooms().face().glide.y1, 70);
    // These are the top left corners of the two copies, and their rows, 35 and 105, are the 70
    // apart checked above.
    EXPECT_EQ(g.Point(90, 35), 3);
    EXPECT_EQ(g.Point(142, 105), 3);
}

}  // namespace
}  // namespace tutor_test
