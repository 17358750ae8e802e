#include "picture_file.h"
#include "picture_formats.h"
#include "picture_reader.h"

#include <QDir>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>

// GCC and clang tell of AddressSanitizer in different ways.
#if defined(__SANITIZE_ADDRESS__)
#define HUE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUE_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

std::uint32_t Crc32(const QByteArray &bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray BigEndian(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

QByteArray LittleEndian(std::uint32_t value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

QByteArray Chunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray body = type + data;
    return BigEndian(std::uint32_t(data.size())) + body + BigEndian(Crc32(body));
}

// A PNG file's signature and header, of 8-bit RGBA pixels, then an empty
// data chunk: its size can be read, as the reader reads a header up to the
// first data chunk, but there are no pixels.
QByteArray PngHeaderOnly(int width, int height)
{
    const QByteArray header = BigEndian(width) + BigEndian(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", {});
}

// An icon file whose one entry says 256 by 256 (a size byte of 0) and holds
// a PNG of 11585 by 11585.
QByteArray LyingIcon()
{
    const QByteArray png = PngHeaderOnly(11585, 11585);
    const QByteArray entry = QByteArray("\x00\x00\x00\x00\x01\x00\x20\x00", 8) + LittleEndian(png.size(), 4)
                           + LittleEndian(6 + 16, 4);
    return QByteArray("\x00\x00\x01\x00\x01\x00", 6) + entry + png;
}

// An animation's signature and a header of 1 by 1.
QByteArray LyingAnimation()
{
    const QByteArray header = BigEndian(1) + BigEndian(1) + BigEndian(1) + BigEndian(1) + BigEndian(1)
                            + BigEndian(1) + BigEndian(0);
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + Chunk("MHDR", header);
}

QByteArray DrawingNaming(const QString &picture)
{
    return (QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" height=\"100\">"
                           "<image width=\"100\" height=\"100\" xlink:href=\"")
            + picture + QStringLiteral("\"/></svg>\n"))
        .toUtf8();
}

// A TIFF of width by height pixels of 32-bit float red, green, blue and
// alpha, compressed: every strip holds the same rows, so the file stays
// small however large the picture.
QByteArray FloatTiff(int width, int height)
{
    constexpr int rowsPerStrip = 100;
    const float pixel[4] = {0.25f, 0.5f, 1.0f, 1.0f};
    QByteArray rows(qsizetype(width) * rowsPerStrip * sizeof pixel, '\0');
    for (qsizetype at = 0; at < rows.size(); at += sizeof pixel)
        std::memcpy(rows.data() + at, pixel, sizeof pixel);
    const QByteArray strip = qCompress(rows).mid(4); // a zlib stream, without Qt's size in front
    const int strips = (height + rowsPerStrip - 1) / rowsPerStrip;

    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count, value;
    };
    constexpr std::uint16_t Short = 3, Long = 4;
    const int entryCount = 13;
    const std::uint32_t directoryAt = 8;
    const std::uint32_t afterDirectory = directoryAt + 2 + entryCount * 12 + 4;
    const std::uint32_t bitsAt = afterDirectory, formatsAt = bitsAt + 8, offsetsAt = formatsAt + 8;
    const std::uint32_t countsAt = offsetsAt + 4 * strips, stripAt = countsAt + 4 * strips;
    const Entry entries[entryCount] = {
        {256, Long, 1, std::uint32_t(width)}, {257, Long, 1, std::uint32_t(height)}, {258, Short, 4, bitsAt},
        {259, Short, 1, 8},                   {262, Short, 1, 2},                    {273, Long, std::uint32_t(strips), offsetsAt},
        {277, Short, 1, 4},                   {278, Long, 1, rowsPerStrip},          {279, Long, std::uint32_t(strips), countsAt},
        {284, Short, 1, 1},                   {338, Short, 1, 2},                    {339, Short, 4, formatsAt},
        {296, Short, 1, 1},
    };
    QByteArray file("II*\0", 4);
    file += LittleEndian(directoryAt, 4) + LittleEndian(entryCount, 2);
    // Tags in rising order, as readers expect.
    std::array<Entry, entryCount> sorted;
    std::copy(std::begin(entries), std::end(entries), sorted.begin());
    std::sort(sorted.begin(), sorted.end(), [](const Entry &a, const Entry &b) { return a.tag < b.tag; });
    for (const Entry &entry : sorted) {
        file += LittleEndian(entry.tag, 2) + LittleEndian(entry.type, 2) + LittleEndian(entry.count, 4);
        file += entry.type == Short && entry.count == 1 ? LittleEndian(entry.value, 2) + QByteArray(2, '\0')
                                                        : LittleEndian(entry.value, 4);
    }
    file += LittleEndian(0, 4);
    for (int i = 0; i < 4; ++i)
        file += LittleEndian(32, 2);
    for (int i = 0; i < 4; ++i)
        file += LittleEndian(3, 2); // IEEE floating point
    for (int i = 0; i < strips; ++i)
        file += LittleEndian(stripAt, 4);
    for (int i = 0; i < strips; ++i)
        file += LittleEndian(std::uint32_t(strip.size()), 4);
    return file + strip;
}

QString Put(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test's file");
    return path;
}

QImage SmallPicture()
{
    QImage picture(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgba(40 * x, 80 * y, 7, 255 - 50 * x));
    }
    return picture;
}

TPictureReadSetup StandIn()
{
    TPictureReadSetup setup;
    setup.Program = QStringLiteral(HUE_STAND_IN_PROGRAM);
    return setup;
}

QString ErrorText(const QString &name, const QString &reason)
{
    return QStringLiteral("Cannot read picture ") + name + QStringLiteral(": ") + reason;
}

// An address space the decoder starts in, with Qt and its image plugins
// (it does in 16 MiB), but that cannot hold a picture of 250 MiB as well.
constexpr int AddressSpaceMiB = 160;

// A GIF of 1 by 1 white pixel, as Qt writes no GIF.
const QByteArray Gif = QByteArray::fromHex("47494638396101000100800000ffffff0000002c00000000010001000002024401003b");

int OpenDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

// Whether pid is no child of this process, reaped or never one.
bool Reaped(pid_t pid)
{
    return ::waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

} // namespace

class TestPictureFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tooLarge_data();
    void tooLarge();
    void formatOfFirstBytes_data();
    void formatOfFirstBytes();
    void refusedBeforeAnyDecoder_data();
    void refusedBeforeAnyDecoder();
    void refusedBeforeDecoding_data();
    void refusedBeforeDecoding();
    void decoderFaults_data();
    void decoderFaults();
    void answersGoneWrong_data();
    void answersGoneWrong();
    void eachFormatReads_data();
    void eachFormatReads();
    void decodeOverItsLimit_data();
    void decodeOverItsLimit();
    void floatTiffReads();
    void wallTimeStopsTheDecoder();
    void stoppedReadReapsTheDecoder();
    void filtersListTheFormatsRead();
    void keysTableListsTheFormatsRead();

private:
    QTemporaryDir m_dir;
};

void TestPictureFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    PictureReadDefaults().Program = QStringLiteral(HUE_VIEWER_PROGRAM);
}

void TestPictureFile::tooLarge_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("refused");

    QTest::newRow("no size known") << QSize() << false;
    QTest::newRow("a small picture") << QSize(640, 480) << false;
    QTest::newRow("exactly 256 MiB") << QSize(16384, 4096) << false;
    QTest::newRow("one line more") << QSize(16384, 4097) << true;
    QTest::newRow("30000 by 30000") << QSize(30000, 30000) << true;
    // 64 bits: the bytes of this one wrap to a small number in 32.
    QTest::newRow("65536 by 16384, 4 GiB") << QSize(65536, 16384) << true;
}

void TestPictureFile::tooLarge()
{
    QFETCH(QSize, size);
    QFETCH(bool, refused);

    QCOMPARE(PictureTooLarge(size), refused);
}

void TestPictureFile::formatOfFirstBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");

    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n\0\0", 10) << "png";
    QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0") << "jpeg";
    QTest::newRow("BMP") << QByteArray("BM6\0\0\0", 6) << "bmp";
    QTest::newRow("GIF 87a") << QByteArray("GIF87a") << "gif";
    QTest::newRow("GIF 89a") << QByteArray("GIF89a") << "gif";
    QTest::newRow("WebP") << QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) << "webp";
    QTest::newRow("TIFF, little-endian") << QByteArray("II*\0\x08\0\0\0", 8) << "tiff";
    QTest::newRow("TIFF, big-endian") << QByteArray("MM\0*\0\0\0\x08", 8) << "tiff";
    QTest::newRow("PBM in text") << QByteArray("P1\n2 2\n") << "pbm";
    QTest::newRow("PGM in text") << QByteArray("P2 2 2") << "pgm";
    QTest::newRow("PPM in text") << QByteArray("P3\t2 2") << "ppm";
    QTest::newRow("PBM in bytes") << QByteArray("P4\n2 2\n") << "pbm";
    QTest::newRow("PGM in bytes") << QByteArray("P5\r\n2 2") << "pgm";
    QTest::newRow("PPM in bytes") << QByteArray("P6\n2 2\n") << "ppm";
    QTest::newRow("a P with a digit and no space") << QByteArray("P61") << "";
    QTest::newRow("a P with a 7") << QByteArray("P7\n") << "";
    QTest::newRow("a RIFF of another kind") << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16) << "";
    QTest::newRow("an icon") << LyingIcon() << "";
    QTest::newRow("an animation") << LyingAnimation() << "";
    QTest::newRow("a drawing") << DrawingNaming(QStringLiteral("/etc/x.png")) << "";
    QTest::newRow("XML") << QByteArray("<?xml version=\"1.0\"?><svg/>") << "";
    QTest::newRow("text") << QByteArray("just some text\n") << "";
    QTest::newRow("a PNG signature cut short") << QByteArray("\x89PNG\r\n") << "";
    QTest::newRow("nothing") << QByteArray() << "";
}

void TestPictureFile::formatOfFirstBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);

    const TPictureFormat *found = PictureFormatOf(bytes);
    QCOMPARE(found ? QString::fromLatin1(found->Reader) : QString(), format);
    if (found)
        QVERIFY(QImageReader::supportedImageFormats().contains(found->Reader));
}

enum class Fixture { Fifo, Folder, Bytes, Missing };
Q_DECLARE_METATYPE(Fixture)

void TestPictureFile::refusedBeforeAnyDecoder_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QString notRegular = QStringLiteral("not a regular file");
    const QString notAPicture = QStringLiteral("not a picture");
    QTest::newRow("a FIFO") << Fixture::Fifo << "pipe" << QByteArray() << notRegular;
    QTest::newRow("a FIFO named .png") << Fixture::Fifo << "pipe.png" << QByteArray() << notRegular;
    QTest::newRow("a folder named .png") << Fixture::Folder << "folder.png" << QByteArray() << notRegular;
    QTest::newRow("a drawing named .png") << Fixture::Bytes << "evil.png"
                                          << DrawingNaming(QStringLiteral("/usr/share/pixmaps/debian-logo.png"))
                                          << notAPicture;
    QTest::newRow("an icon that lies") << Fixture::Bytes << "lying.ico" << LyingIcon() << notAPicture;
    QTest::newRow("an icon that lies, named .png") << Fixture::Bytes << "lying.png" << LyingIcon() << notAPicture;
    QTest::newRow("an animation that lies") << Fixture::Bytes << "lying.mng" << LyingAnimation() << notAPicture;
    QTest::newRow("text named .png") << Fixture::Bytes << "notes.png" << QByteArray("just some text\n") << notAPicture;
    QTest::newRow("an empty file") << Fixture::Bytes << "empty.png" << QByteArray("") << notAPicture;
    QTest::newRow("a missing file") << Fixture::Missing << "missing.png" << QByteArray()
                                    << QString::fromLocal8Bit(std::strerror(ENOENT));
}

// The decoder named cannot start, so a read that got as far as starting one
// would fail for that reason instead.
void TestPictureFile::refusedBeforeAnyDecoder()
{
    QFETCH(Fixture, fixture);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const QString path = m_dir.filePath(name);
    if (fixture == Fixture::Fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (fixture == Fixture::Folder)
        QVERIFY(QDir(m_dir.path()).mkdir(name));
    if (fixture == Fixture::Bytes)
        Put(m_dir, name, bytes);
    TPictureReadSetup setup;
    setup.Program = m_dir.filePath(QStringLiteral("no-such-decoder"));
    const TPictureRead read = ReadPicture(path, setup);
    QCOMPARE(read.Error, ErrorText(name, reason));
    QVERIFY(read.Picture.isNull());
}

void TestPictureFile::refusedBeforeDecoding_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("message");

    QTest::newRow("30000 by 30000") << 30000 << 30000 << QStringLiteral("Picture too large (30000 \u00D7 30000)");
    QTest::newRow("the width first") << 16384 << 4097 << QStringLiteral("Picture too large (16384 \u00D7 4097)");
}

// The file has a header and no pixels: decoding it would end in the
// reader's own error, so the message shows the size refused it first.
void TestPictureFile::refusedBeforeDecoding()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, message);

    const QString path = Put(m_dir, QStringLiteral("huge.png"), PngHeaderOnly(width, height));
    const TPictureRead read = ReadPicture(path);
    QCOMPARE(read.Error, message);
    QVERIFY(read.Picture.isNull());
}

void TestPictureFile::decoderFaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("a header with no pixels") << "pixelless.png" << PngHeaderOnly(16, 16) << QByteArray("png");
    QTest::newRow("a bitmap cut short") << "short.bmp" << QByteArray("BM\x40\0\0\0", 6) << QByteArray("bmp");
}

// The reason is the decoder's own, as Qt's reader gives it for the file.
void TestPictureFile::decoderFaults()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, format);

    const QString path = Put(m_dir, name, bytes);
    const TPictureRead read = ReadPicture(path);
    QVERIFY(read.Picture.isNull());
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    const QString reason = reader.canRead() && reader.read().isNull() ? reader.errorString()
                                                                       : QStringLiteral("not a picture");
    QCOMPARE(read.Error, ErrorText(name, reason));
}

void TestPictureFile::answersGoneWrong_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");

    const QString failed = ErrorText(QStringLiteral("small.png"), QStringLiteral("the decoder failed"));
    QTest::newRow("short pixels") << "short pixels" << failed;
    QTest::newRow("a short header") << "short header" << failed;
    QTest::newRow("no answer") << "" << failed;
    QTest::newRow("a crash") << "a crash" << failed;
    QTest::newRow("out of CPU time") << "out of CPU time"
                                     << ErrorText(QStringLiteral("small.png"), QStringLiteral("took too long"));
    QTest::newRow("bytes beyond the picture") << "bytes beyond the picture" << failed;
    QTest::newRow("an unknown kind") << "an unknown kind" << failed;
    QTest::newRow("an unknown fault") << "an unknown fault" << failed;
    QTest::newRow("a text too long") << "a text too long" << failed;
    QTest::newRow("too large, of a small size") << "too large, of a small size" << failed;
    QTest::newRow("a size over the limit") << "a size over the limit"
                                           << QStringLiteral("Picture too large (30000 \u00D7 30000)");
    QTest::newRow("the decoder's text") << "the decoder's text"
                                        << ErrorText(QStringLiteral("small.png"), QStringLiteral("bad chunk at byte 7"));
    QTest::newRow("a whole picture") << "a whole picture" << QString();
    // Its input, its output and the viewer's standard error only.
    QTest::newRow("the decoder's descriptors") << "its descriptors"
                                               << ErrorText(QStringLiteral("small.png"), QStringLiteral("0 1 2"));
}

void TestPictureFile::answersGoneWrong()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);

    const QString path = m_dir.filePath(QStringLiteral("small.png"));
    QVERIFY(SmallPicture().save(path));
    const int descriptors = OpenDescriptors();
    qputenv("HUE_STAND_IN_ANSWER", answer.toUtf8());
    const TPictureRead read = ReadPicture(path, StandIn());
    qunsetenv("HUE_STAND_IN_ANSWER");
    // None is left open, whatever the answer.
    QCOMPARE(OpenDescriptors(), descriptors);
    QCOMPARE(read.Error, message);
    QCOMPARE(read.Picture.isNull(), !message.isEmpty());
    if (read.Picture.isNull())
        return;
    QCOMPARE(read.Picture.size(), QSize(3, 2));
    QCOMPARE(read.Picture.pixel(2, 1), 0x7F7F7F7Fu);
}

void TestPictureFile::eachFormatReads_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("exact");

    QTest::newRow("PNG") << QByteArray("png") << true;
    QTest::newRow("JPEG") << QByteArray("jpeg") << false;
    QTest::newRow("BMP") << QByteArray("bmp") << false;
    QTest::newRow("GIF") << QByteArray("gif") << false;
    QTest::newRow("WebP") << QByteArray("webp") << false;
    QTest::newRow("TIFF") << QByteArray("tiff") << false;
    QTest::newRow("PBM") << QByteArray("pbm") << false;
    QTest::newRow("PGM") << QByteArray("pgm") << false;
    QTest::newRow("PPM") << QByteArray("ppm") << false;
}

// Each format of the list, as Qt writes it (a GIF made here, as Qt writes
// none), is known by its first bytes and read whatever its name; PNG gives
// back every pixel.
void TestPictureFile::eachFormatReads()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, exact);

    const QString path = m_dir.filePath(QStringLiteral("picture.dat"));
    QFile::remove(path);
    if (format == "gif")
        Put(m_dir, QStringLiteral("picture.dat"), Gif);
    else
        QVERIFY(SmallPicture().save(path, format.constData()));
    const TPictureRead read = ReadPicture(path);
    QCOMPARE(read.Error, QString());
    QCOMPARE(read.Picture.format(), QImage::Format_ARGB32);
    QCOMPARE(read.Picture.size(), format == "gif" ? QSize(1, 1) : SmallPicture().size());
    if (exact)
        QCOMPARE(read.Picture, SmallPicture());
    if (format == "gif")
        QCOMPARE(read.Picture.pixel(0, 0), 0xFFFFFFFFu);
}

void TestPictureFile::decodeOverItsLimit_data()
{
    QTest::addColumn<int>("decodeLimitMiB");
    QTest::addColumn<int>("addressSpaceMiB");
    QTest::addColumn<bool>("tooLarge");

    QTest::newRow("within every limit") << 1024 << 2048 << false;
    QTest::newRow("over Qt's decode limit") << 200 << 2048 << true;
    QTest::newRow("over the address space") << 1024 << AddressSpaceMiB << true;
}

// A PNG header of 8192 by 8000 pixels, under the limit on a picture, with no
// pixels: the reader allocates the picture, 250 MiB, before it finds that
// they are missing. The limits set small stop it there.
void TestPictureFile::decodeOverItsLimit()
{
    QFETCH(int, decodeLimitMiB);
    QFETCH(int, addressSpaceMiB);
    QFETCH(bool, tooLarge);

#ifdef HUE_ADDRESS_SANITIZER
    if (addressSpaceMiB == AddressSpaceMiB)
        QSKIP("Sanitizer build: the decoder runs with no address-space limit, its shadow memory takes more");
#endif
    const QString path = Put(m_dir, QStringLiteral("deep.png"), PngHeaderOnly(8192, 8000));
    TPictureReadSetup setup = PictureReadDefaults();
    setup.Limits.DecodeLimitMiB = decodeLimitMiB;
    setup.Limits.AddressSpaceBytes = qint64(addressSpaceMiB) << 20;
    const TPictureRead read = ReadPicture(path, setup);
    QVERIFY(read.Picture.isNull());
    const QString tooLargeText = ErrorText(QStringLiteral("deep.png"), QStringLiteral("too large to decode"));
    QVERIFY2(read.Error.startsWith(QStringLiteral("Cannot read picture deep.png: ")), qPrintable(read.Error));
    QCOMPARE(read.Error == tooLargeText, tooLarge);
}

// 6000 by 6000 pixels of four 32-bit floats decode to 549 MiB, over Qt's
// default limit, and take 137 MiB at 4 bytes a pixel.
void TestPictureFile::floatTiffReads()
{
    const QString path = Put(m_dir, QStringLiteral("float.tif"), FloatTiff(6000, 6000));
    const TPictureRead read = ReadPicture(path);
    QCOMPARE(read.Error, QString());
    QCOMPARE(read.Picture.size(), QSize(6000, 6000));
    QCOMPARE(read.Picture.pixel(5999, 5999), qRgba(64, 128, 255, 255));
}

// The decoder held stopped runs past a wall time set small: it is stopped
// and reaped, and the read took too long.
void TestPictureFile::wallTimeStopsTheDecoder()
{
    const QString path = m_dir.filePath(QStringLiteral("small.png"));
    QVERIFY(SmallPicture().save(path));
    TPictureReader reader;
    reader.Setup.Limits.WallMilliseconds = 300;
    std::optional<TPictureRead> read;
    reader.OnRead = [&](TPictureRead result) { read = std::move(result); };
    reader.Start(path);
    const pid_t pid = reader.DecoderPid();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(read.has_value(), "the read to end", 5000);
    QCOMPARE(read->Error, ErrorText(QStringLiteral("small.png"), QStringLiteral("took too long")));
    QVERIFY(Reaped(pid));
    QVERIFY(!reader.Reading());
}

// Stopping a read, and ending the reader with one under way, reap its decoder.
void TestPictureFile::stoppedReadReapsTheDecoder()
{
    const QString path = m_dir.filePath(QStringLiteral("small.png"));
    QVERIFY(SmallPicture().save(path));
    bool called = false;
    pid_t first = -1;
    {
        TPictureReader reader;
        reader.OnRead = [&](TPictureRead) { called = true; };
        reader.Start(path);
        first = reader.DecoderPid();
        QVERIFY(first > 0);
        QCOMPARE(::kill(first, SIGSTOP), 0);
        reader.Stop();
        QVERIFY(Reaped(first));
        reader.Start(path);
        const pid_t second = reader.DecoderPid();
        QVERIFY(second > 0);
        QCOMPARE(::kill(second, SIGSTOP), 0);
        reader.Start(path); // the new read stops the old
        QVERIFY(Reaped(second));
        QCOMPARE(::kill(reader.DecoderPid(), SIGSTOP), 0);
        first = reader.DecoderPid();
    }
    QVERIFY(Reaped(first));
    QVERIFY(!called);
}

void TestPictureFile::filtersListTheFormatsRead()
{
    const QStringList filters = PictureNameFilters();
    QCOMPARE(filters,
             QStringList({QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.webp *.tif *.tiff *.pbm *.pgm *.ppm)"),
                          QStringLiteral("All files (*)")}));
    QCOMPARE(PictureFormatNames(), QStringLiteral("PNG, JPEG, BMP, GIF, WebP, TIFF, PBM, PGM, PPM"));
}

// The README and the manual page take the keys table's rows.
void TestPictureFile::keysTableListsTheFormatsRead()
{
    QFile keys(QStringLiteral(HUE_KEYS_TABLE));
    QVERIFY(keys.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(keys.readAll());
    const qsizetype row = table.indexOf(QStringLiteral("\nCtrl+O\tpreview\t"));
    QVERIFY(row >= 0);
    const QString line = table.mid(row + 1).section(u'\n', 0, 0);
    QVERIFY2(line.contains(PictureFormatNames()), qPrintable(line));
}

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picture_file.moc"
