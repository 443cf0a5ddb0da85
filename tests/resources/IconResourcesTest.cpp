// The icon resources: every id gives a picture that is really drawn, at the
// sizes the dialogs use, and every icon that a template names exists.

#include "ProgramTemplates.h"
#include "IconResources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>
#include <set>

namespace {

// QPixmap and QIcon need a GUI application; the test environment gives it
// the offscreen platform.
class GuiApplicationEnvironment : public testing::Environment {
public:
    // GoogleTest runs this before the first test and TearDown after the last, so one application
    // object serves all the tests here.
    void SetUp() override
    {
        // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are
        // static; plain locals would be gone once SetUp returns.
        static int argc = 1;
        static char name[] = "resources_test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Destroys the application while the test run is still ending, not later when the environment
    // object itself is deleted.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};

// Registered during static initialisation, before the run starts. GoogleTest owns the environment
// and deletes it, so nothing here may.
testing::Environment* const kGuiEnvironment = testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

// Share of pixels that are not fully transparent.
double CoveredShare(const QImage& image)
{
    // A faintly transparent pixel counts as much as an opaque one. 512 such pixels in a 32 by 32
    // image give 512 / 1024 = 0.5.
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                ++covered;
        }
    }
    return static_cast<double>(covered) / (image.width() * image.height());
}

int ColourCount(const QImage& image)
{
    // QRgb includes alpha, so full transparency counts as a colour and so does each blended shade
    // along an edge.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

TEST(IconResources, AreTheFourOfTheProgram)
{
    // Vectors are compared in order, so the ids must also come in ascending order.
    EXPECT_EQ(IconResourceIds(), (std::vector<int>{109, 116, 117, 118}));
}

TEST(IconResources, EveryIconIsASquareSvgInTheResources)
{
    for (int id : IconResourceIds()) {
        SCOPED_TRACE(id);
        const QString path = IconResourcePath(id);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        QSvgRenderer renderer(path);
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 32, 32));
    }
}

TEST(IconResources, EveryIconIsDrawnAtEverySize)
{
    std::vector<QImage> images;
    for (int id : IconResourceIds()) {
        for (int size : {16, 32, 48}) {
            SCOPED_TRACE(testing::Message() << id << " at " << size);
            const QImage image = LoadIconImage(id, size);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(size, size));
            // A picture, not an empty square nor a filled one: it covers a
            // good part of the square, leaves some corner free, and has
            // outlines and fills of several colours.
            const double covered = CoveredShare(image);
            EXPECT_GT(covered, 0.3);
            EXPECT_LT(covered, 0.95);
            EXPECT_GE(ColourCount(image), 4);
            // One image per id is kept, so images[i] belongs to IconResourceIds()[i] in the
            // messages below.
            if (size == 32)
                images.push_back(image);
        }
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Starting at i + 1 compares each pair once and no image with itself: four icons make six
        // pairs.
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << "icons " << IconResourceIds()[i] << " and " << IconResourceIds()[j];
    }
}

TEST(IconResources, EveryIconLoadsAsAnIcon)
{
    for (int id : IconResourceIds()) {
        SCOPED_TRACE(id);
        const QIcon icon = LoadIconResource(id);
        ASSERT_FALSE(icon.isNull());
        const QPixmap pixmap = icon.pixmap(32, 32);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(32, 32));
        // QImage equality also compares the pixel format, so the pixmap's image is converted
        // before the comparison.
        EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), LoadIconImage(id, 32));
    }
}

TEST(IconResources, UnknownIdsAndSizesGiveNothing)
{
    // 108, 110, 115 and 119 lie directly beside the valid ids 109 and 116 to 118, so a range check
    // that is off by one would show.
    for (int id : {0, -1, 1, 108, 110, 115, 119}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IconResourcePath(id).isEmpty());
        EXPECT_TRUE(LoadIconImage(id).isNull());
        EXPECT_TRUE(LoadIconResource(id).isNull());
    }
    // The id is a valid one, so the null image can only come from the size.
    EXPECT_TRUE(LoadIconImage(109, 0).isNull());
    EXPECT_TRUE(LoadIconImage(109, -32).isNull());
}

TEST(IconResources, EveryIconThatATemplateNamesLoads)
{
    int icons = 0;
    for (int templateId : DialogTemplateIds()) {
        DialogTemplate tmpl{};
        ASSERT_TRUE(LoadDialogTemplate(templateId, tmpl));
        for (const ControlTemplate& c : tmpl.controls) {
            if (c.kind != ControlKind::Icon)
                continue;
            ++icons;
            SCOPED_TRACE(testing::Message() << templateId << " icon " << c.text);
            // The control's text holds the icon id in decimal. Text that doesn't start with a
            // number makes stoi throw, which GoogleTest reports as a failure.
            EXPECT_FALSE(LoadIconImage(std::stoi(c.text)).isNull());
        }
    }
    // Counts icon controls, not distinct ids, and keeps the test from passing when the loop meets
    // no icon at all.
    EXPECT_EQ(icons, 4);
}

} // namespace
