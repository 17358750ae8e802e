// The file the user imports into a hue: a PNG strip told by its signature
// and refused by its header's size before it is decoded, any other file a
// text palette.
#include "hue_fixture.h"
#include "hue_formats.h"
#include "palette_read.h"
#include "picture_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QByteArray BigEndian(std::uint32_t value)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char(value >> shift & 0xFF);
    return bytes;
}

// The first bytes of a PNG file: the signature, then a header chunk of
// length and type given, width by height. Its other fields and its checksum
// are zeros, which no header check here reads.
QByteArray PngHead(std::uint32_t width, std::uint32_t height, std::uint32_t length = 13,
                   const QByteArray &type = "IHDR")
{
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + BigEndian(length) + type + BigEndian(width) + BigEndian(height)
         + QByteArray(9, '\0');
}

THueEntry VariedHue()
{
    THueEntry entry{};
    for (int k = 0; k < HueColorsPerEntry; ++k)
        entry.Colors[k] = std::uint16_t(k << 10 | (31 - k) << 5 | (k * 7 % 32));
    return entry;
}

} // namespace

class TestPaletteImport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void pngHeaderSize_data();
    void pngHeaderSize();
    void importFile_data();
    void importFile();
    void importNameFilters();

private:
    QTemporaryDir m_dir;
};

void TestPaletteImport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // PNG strips are decoded by the viewer's own program, which this test is not.
    PictureReadDefaults().Program = QStringLiteral(HUE_VIEWER_PROGRAM);
}

void TestPaletteImport::pngHeaderSize_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QSize>("size"); // an invalid size: none

    QTest::newRow("32 x 1") << PngHead(32, 1) << QSize(32, 1);
    QTest::newRow("256 x 1") << PngHead(256, 1) << QSize(256, 1);
    QTest::newRow("3 x 70000") << PngHead(3, 70000) << QSize(3, 70000);
    QTest::newRow("the largest width") << PngHead(0x7FFFFFFF, 1) << QSize(0x7FFFFFFF, 1);
    QTest::newRow("a width past 2^31 - 1") << PngHead(0x80000000u, 1) << QSize();
    QTest::newRow("a height of 0") << PngHead(32, 0) << QSize();
    QTest::newRow("a width of 0") << PngHead(0, 1) << QSize();
    QTest::newRow("another chunk first") << PngHead(32, 1, 13, "tEXt") << QSize();
    QTest::newRow("a header chunk of 12 bytes") << PngHead(32, 1, 12) << QSize();
    QTest::newRow("a signature cut at its line feed") << PngHead(32, 1).replace(7, 1, "\r") << QSize();
    QTest::newRow("23 bytes") << PngHead(32, 1).left(23) << QSize();
    QTest::newRow("nothing") << QByteArray() << QSize();
}

void TestPaletteImport::pngHeaderSize()
{
    QFETCH(QByteArray, head);
    QFETCH(QSize, size);

    const std::optional<QSize> read = PngHeaderSize(head);
    QCOMPARE(read.value_or(QSize()), size);
}

void TestPaletteImport::importFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("colors");

    const QDir dir(m_dir.path());
    const QByteArray strip = PngStripBytes(VariedHue());
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        WriteBytes(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
        return path;
    };

    QTest::newRow("a strip") << write("strip.png", strip) << QString() << 32;
    QTest::newRow("a strip of any name") << write("strip.hex", strip) << QString() << 32;
    // A header that claims a size is refused by it, with no picture data to
    // decode: a decoder would find none.
    QTest::newRow("a header alone, 100000 x 1") << write("long.png", PngHead(100000, 1)) << "too many colours" << 0;
    QTest::newRow("a header alone, 1 x 1") << write("dot.png", PngHead(1, 1)) << "too few colours" << 0;
    QTest::newRow("a header alone, 40 x 32") << write("square.png", PngHead(40, 32)) << "not a palette" << 0;
    QTest::newRow("a header alone, 32 x 1") << write("empty.png", PngHead(32, 1)) << "not a palette" << 0;
    QTest::newRow("a signature alone") << write("sign.png", PngHead(32, 1).left(8)) << "not a palette" << 0;
    QTest::newRow("a text palette named .png") << write("text.png", "000000\nFFFFFF\n") << QString() << 2;
    QTest::newRow("a GIMP palette") << write("hue.gpl", PaletteBytes(4, VariedHue())) << QString() << 32;
    ::mkfifo(QFile::encodeName(dir.filePath("fifo.png")).constData(), 0600);
    QTest::newRow("a FIFO, without blocking") << dir.filePath("fifo.png") << "not a regular file" << 0;
    QTest::newRow("a device") << "/dev/zero" << "not a regular file" << 0;
    QTest::newRow("missing") << dir.filePath("missing.png") << "No such file or directory" << 0;
}

void TestPaletteImport::importFile()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(int, colors);

    const TPaletteRead read = ReadImportFile(QFile::encodeName(name).toStdString());
    QCOMPARE(read.Error, error);
    QCOMPARE(int(read.Colors.size()), colors);
}

// One entry with every type the export writes, then each of them, then all
// files.
void TestPaletteImport::importNameFilters()
{
    QStringList expected{QStringLiteral("Palettes (*.gpl *.png *.txt *.hex *.pal)")};
    for (const THueFormatType &type : HueFormatTypes)
        expected << NameFilter(type);
    expected << QStringLiteral("All files (*)");
    QCOMPARE(ImportNameFilters(), expected);
}

QTEST_GUILESS_MAIN(TestPaletteImport)
#include "tst_palette_import.moc"
