// The start-up pictures: buffer layout, the hidden disc, colours, the bunkers' symmetry, XOR
// placement, and pixel checks of three planets worked out from their construction.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "display/pictures.h"
#include "tests/support/fixtures.h"

namespace pelko {
namespace {

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override { MakePictures(fx.d(), pics); }
    test::GameFixture fx;
    Pictures pics;
};

int At(const ImageBuffer& img, int x, int y) { return img.pixels[static_cast<size_t>(y) * img.width + x]; }

const int kPlanetColours[17] = {0, 11, 6, 13, 12, 11, 6, 13, 12, 11, 6, 13, 12, 11, 6, 13, 12};

TEST_F(PicturesTest, PlanetBuffersHoldWholeSpriteBox) {
    for (int n = 0; n <= 16; ++n) {
        const ImageBuffer& img = n == 0 ? pics.SunImage : pics.PlanetImage[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(img.planeMask, 15);
        EXPECT_EQ(img.width, 97);
        EXPECT_EQ(img.height, 65);
    }
}

// The last preparation leaves the bare box in the plane: every picture is that box plus its
// own line colour, and only the sun has yellow.
TEST_F(PicturesTest, PlanetPicturesAreLineArtOverTheHiddenDisc) {
    const Display& d = fx.d();
    EXPECT_EQ(d.clip.left, 0);
    EXPECT_EQ(d.clip.top, 0);
    EXPECT_EQ(d.clip.right, 96);
    EXPECT_EQ(d.clip.bottom, 64);
    std::vector<int> box(97 * 65);
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 97; ++x) box[y * 97 + x] = ReadPixel(d, x, y);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[32 * 97 + 48], 8);       // centre
    EXPECT_EQ(box[32 * 97 + 48 + 32], 8);  // the outline is colour 8 too
    EXPECT_EQ(box[32 * 97 + 48 + 33], 0);
    EXPECT_EQ(box[(32 - 25) * 97 + 48], 8);
    EXPECT_EQ(box[(32 - 26) * 97 + 48], 0);
    EXPECT_EQ(std::set<int>(box.begin(), box.end()), (std::set<int>{0, 8}));

    for (int n = 0; n <= 16; ++n) {
        const ImageBuffer& img = n == 0 ? pics.SunImage : pics.PlanetImage[n];
        const int colour = n == 0 ? 14 : kPlanetColours[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(At(img, 0, 0), 0);
        int inked = 0, foreign = 0;
        for (int y = 0; y < 65; ++y)
            for (int x = 0; x < 97; ++x) {
                const int p = At(img, x, y);
                if (p == colour)
                    ++inked;
                else if (p != box[y * 97 + x])
                    ++foreign;
            }
        EXPECT_GT(inked, 40);
        EXPECT_EQ(foreign, 0);
    }
}

TEST_F(PicturesTest, SmallSpritesHaveTheirShapesAndColours) {
    struct Case {
        const ImageBuffer* img;
        int w, h, x, y, colour;
    };
    const Case cases[] = {
        // clang-format off
        {&pics.BunkerUpImage, 25, 10, 0, 9, 12},        // base line
        {&pics.BunkerUpImage, 25, 10, 12, 4, 1},        // hidden interior
        {&pics.BunkerUpImage, 25, 10, 12, 1, 1},        // inside the hatch
        {&pics.BunkerUpImage, 25, 10, 12, 3, 12},       // hatch closed again
        {&pics.BunkerUpImage, 25, 10, 2, 0, 0},
        {&pics.FuelTankImage, 17, 6, 0, 0, 9},
        {&pics.FuelTankImage, 17, 6, 16, 5, 9},
        {&pics.FuelTankImage, 17, 6, 8, 2, 0},
        {&pics.PlanetSaucerImage, 8, 7, 1, 0, 14},      // feet
        {&pics.PlanetSaucerImage, 8, 7, 6, 6, 14},
        {&pics.PlanetSaucerImage, 8, 7, 0, 3, 3},
        {&pics.PlanetSaucerImage, 8, 7, 3, 3, 0},
        {&pics.HunterImage, 22, 5, 0, 2, 12},
        {&pics.HunterImage, 22, 5, 4, 2, 14},
        {&pics.HunterImage, 22, 5, 10, 2, 3},
        {&pics.HunterImage, 22, 5, 17, 2, 14},
        {&pics.HunterImage, 22, 5, 10, 1, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(c.img->width, c.w);
        EXPECT_EQ(c.img->height, c.h);
        EXPECT_EQ(At(*c.img, c.x, c.y), c.colour);
    }
}

TEST_F(PicturesTest, BunkersAreVerticalMirrorImages) {
    const ImageBuffer& up = pics.BunkerUpImage;
    const ImageBuffer& down = pics.BunkerDownImage;
    ASSERT_EQ(up.width, 25);
    ASSERT_EQ(up.height, 10);
    ASSERT_EQ(down.width, 25);
    ASSERT_EQ(down.height, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 25; ++x) EXPECT_EQ(At(up, x, y), At(down, x, 9 - y)) << x << "," << y;
}

TEST_F(PicturesTest, HunterPutTwiceWithXorRestoresTheScreen) {
    Display& d = fx.d();
    DrawLine(d, kReplace, 7, 700, 100, 740, 104);
    DrawLine(d, kReplace, 8, 700, 102, 740, 102);
    std::vector<uint8_t> before(d.plane);
    PutImage(d, kXor, 711, 100, pics.HunterImage);
    EXPECT_NE(d.plane, before);
    PutImage(d, kXor, 711, 100, pics.HunterImage);
    EXPECT_EQ(d.plane, before);
}

// Expected pixels worked out by hand: P(t, r) = (48 + r cos t, 32 + 0.703125 r sin t), rounded.
void ExpectLine(const ImageBuffer& img, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) EXPECT_EQ(At(img, x, y), colour) << x << "," << y;
}

TEST_F(PicturesTest, PictureSevenIsASquareADiamondAndSpokes) {
    const ImageBuffer& img = pics.PlanetImage[7];
    // Corners at 45 degrees: 38 cos 45 = 26.87, 26.87 x 0.703125 = 18.89.
    ExpectLine(img, 21, 13, 75, 13, 13);
    ExpectLine(img, 21, 51, 75, 51, 13);
    ExpectLine(img, 21, 13, 21, 51, 13);
    ExpectLine(img, 75, 13, 75, 51, 13);
    // Spokes to 0, 90, 180 and 270 degrees: 38 x 0.703125 = 26.72.
    ExpectLine(img, 10, 32, 86, 32, 13);
    ExpectLine(img, 48, 5, 48, 59, 13);
    EXPECT_EQ(At(img, 9, 32), 0);
    EXPECT_EQ(At(img, 87, 32), 0);
    EXPECT_EQ(At(img, 48, 4), 0);
    EXPECT_EQ(At(img, 48, 60), 0);
    EXPECT_EQ(At(img, 30, 20), 8);
}

TEST_F(PicturesTest, PictureFourteenIsTwoHexagramsAndADot) {
    const ImageBuffer& img = pics.PlanetImage[14];
    // Radius 40: 60 degrees gives x 48 +- 20, y 32 +- 24.36.
    ExpectLine(img, 28, 8, 28, 56, 6);
    ExpectLine(img, 68, 8, 68, 56, 6);
    EXPECT_EQ(At(img, 28, 7), 0);
    EXPECT_EQ(At(img, 88, 32), 6);
    EXPECT_EQ(At(img, 8, 32), 6);
    // Radius 20: x 48 +- 10, y 32 +- 12.18.
    ExpectLine(img, 38, 20, 38, 44, 6);
    ExpectLine(img, 58, 20, 58, 44, 6);
    EXPECT_EQ(At(img, 38, 19), 8);
    // Radius 0 leaves a dot at the centre, on the hidden disc.
    EXPECT_EQ(At(img, 48, 32), 6);
    for (auto [x, y] : {std::pair{47, 32}, {49, 32}, {48, 31}, {48, 33}}) EXPECT_EQ(At(img, x, y), 8);
}

TEST_F(PicturesTest, PictureSixteenRaysEndWhereTheirAnglesPut) {
    const ImageBuffer& img = pics.PlanetImage[16];
    const std::pair<int, int> ends[] = {
        {41, 28},                                // the burst's origin
        {48, 52}, {20, 32}, {48, 12}, {76, 32},  // radius 28 at 90, 180, 270, 360 degrees
        {75, 51}, {21, 51}, {21, 13}, {75, 13},  // radius 38 at 45, 135, 225, 315 degrees
    };
    for (auto [x, y] : ends) EXPECT_EQ(At(img, x, y), 12) << x << "," << y;
    EXPECT_EQ(At(img, 77, 32), 8);
    EXPECT_EQ(At(img, 76, 51), 0);
}

}  // namespace
}  // namespace pelko
