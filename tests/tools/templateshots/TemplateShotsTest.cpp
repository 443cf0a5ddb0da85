// The picture tool run as a person runs it: every template and both message
// boxes are drawn into build/shots/, and each picture is read back and
// looked at as a person would: the dark blue caption bar with the caption
// in white, the cyan face of the dialog, and dark text inside the
// rectangles of its labelled controls.
#include "host/DialogFont.h"
#include "ProgramTemplates.h"
#include "host/DialogUnits.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegion>

#include <string>

namespace {

const QColor kCaptionBar(0, 0, 128);
const QColor kCyan(0, 255, 255);

bool IsDark(QRgb pixel) { return qGray(pixel) < 64; }

// The pixels of area in picture for which test holds.
template <typename Test>
int Count(const QImage& picture, const QRect& area, Test test)
{
    int count = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(picture.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Runs the tool into folder with the arguments given after the folder.
void RunTool(const QString& folder, const QStringList& more = {})
{
    QDir(folder).removeRecursively();
    QProcess tool;
    tool.start(QStringLiteral(TEMPLATESHOTS_TOOL), QStringList{folder} + more);
    ASSERT_TRUE(tool.waitForFinished(60000)) << "templateshots did not finish";
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

QImage Picture(const QString& folder, const QString& name)
{
    QImage picture(QDir(folder).filePath(name + QStringLiteral(".png")));
    EXPECT_FALSE(picture.isNull()) << "no picture " << name.toStdString();
    return picture.convertToFormat(QImage::Format_RGB32);
}

// The height of the caption bar: the rows at the top whose first pixel has
// the bar's colour.
int CaptionBarHeight(const QImage& picture)
{
    int height = 0;
    while (height < picture.height() && QColor(picture.pixel(0, height)) == kCaptionBar)
        ++height;
    return height;
}

class TemplateShotsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApplication();
        RunTool(Folder());
    }

    static QString Folder() { return QStringLiteral(TEMPLATESHOTS_FOLDER); }

    // Checks the caption bar: dark blue with the caption in white; gives
    // its height.
    static int CheckCaptionBar(const QImage& picture)
    {
        const int bar = CaptionBarHeight(picture);
        EXPECT_GE(bar, 10) << "the caption bar";
        const QRect area(0, 0, picture.width(), bar);
        const int navy = Count(picture, area, [](QRgb p) { return QColor(p) == kCaptionBar; });
        EXPECT_GT(navy * 2, area.width() * area.height()) << "the bar is mostly dark blue";
        EXPECT_GT(Count(picture, area, [](QRgb p) { return qGray(p) > 128; }), 10) << "the caption in white";
        return bar;
    }
};

TEST_F(TemplateShotsTest, EachTemplateIsDrawnWithItsCaptionFaceAndTexts)
{
    ASSERT_FALSE(DialogTemplateIds().empty());
    for (int id : DialogTemplateIds()) {
        SCOPED_TRACE("template " + std::to_string(id));
        DialogTemplate tmpl;
        ASSERT_TRUE(LoadDialogTemplate(id, tmpl));
        const QImage picture = Picture(Folder(), QStringLiteral("template-%1").arg(id));
        ASSERT_FALSE(picture.isNull());
        const int bar = CheckCaptionBar(picture);

        const DialogBaseUnits units = BaseUnitsOf(DialogFont(tmpl.fontName, tmpl.pointSize));
        const QRect client = MapDialogRect(units, 0, 0, tmpl.cx, tmpl.cy);
        EXPECT_EQ(picture.size(), QSize(client.width(), bar + client.height())) << "the client area below the bar";

        // Where no control stands, the face is cyan; every control with a
        // label shows dark text in its rectangle.
        QRegion free(client.translated(0, bar));
        int labelled = 0;
        for (const ControlTemplate& control : tmpl.controls) {
            const QRect rect = MapDialogRect(units, control.x, control.y, control.cx, control.cy).translated(0, bar);
            free -= QRegion(rect);
            const bool hasLabel = !control.text.empty()
                                  && (control.kind == ControlKind::PushButton || control.kind == ControlKind::StaticText
                                      || control.kind == ControlKind::AutoRadioButton);
            if (!hasLabel)
                continue;
            ++labelled;
            EXPECT_GE(Count(picture, rect, IsDark), 2) << "control " << control.id << " at dialog units " << control.x
                                                      << ", " << control.y;
        }
        int freePixels = 0;
        int cyanPixels = 0;
        for (const QRect& rect : free) {
            freePixels += rect.width() * rect.height();
            cyanPixels += Count(picture, rect, [](QRgb p) { return QColor(p) == kCyan; });
        }
        EXPECT_GT(freePixels, 0);
        EXPECT_GE(cyanPixels * 10, freePixels * 9) << "the face between the controls is cyan";
        EXPECT_GT(labelled, 0);
    }
}

TEST_F(TemplateShotsTest, EachMessageBoxIsDrawnWithItsCaptionFaceAndText)
{
    for (const char* name : {"msgbox-stop", "msgbox-exclamation"}) {
        SCOPED_TRACE(name);
        const QImage picture = Picture(Folder(), QString::fromLatin1(name));
        ASSERT_FALSE(picture.isNull());
        const int bar = CheckCaptionBar(picture);
        const QRect face(0, bar, picture.width(), picture.height() - bar);
        const int cyan = Count(picture, face, [](QRgb p) { return QColor(p) == kCyan; });
        EXPECT_GT(cyan * 2, face.width() * face.height()) << "the face is mostly cyan";
        EXPECT_GT(Count(picture, face, IsDark), 50) << "the text and the button";
    }
}

TEST_F(TemplateShotsTest, AScaleEnlargesEachPicturePixelForPixel)
{
    const QString folder = QDir(Folder()).filePath(QStringLiteral("scale-2"));
    RunTool(folder, {QStringLiteral("2")});
    const int id = DialogTemplateIds().front();
    const QImage plain = Picture(Folder(), QStringLiteral("template-%1").arg(id));
    const QImage large = Picture(folder, QStringLiteral("template-%1").arg(id));
    ASSERT_EQ(large.size(), plain.size() * 2);
    int different = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x)
            different += large.pixel(2 * x + 1, 2 * y + 1) != plain.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(different, 0);
    QDir(folder).removeRecursively();
}

TEST(TemplateShotsUsageTest, RefusesAMissingFolderOrABadScale)
{
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("x"), QStringLiteral("0")},
                                         QStringList{QStringLiteral("x"), QStringLiteral("2"), QStringLiteral("3")}}) {
        QProcess tool;
        tool.start(QStringLiteral(TEMPLATESHOTS_TOOL), arguments);
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 2) << arguments.join(' ').toStdString();
    }
}

} // namespace
