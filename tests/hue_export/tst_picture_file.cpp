#include "picture_file.h"

#include <QImageReader>
#include <QTest>

#include <cstdint>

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

QString Put(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test's file");
    return path;
}

} // namespace

class TestPictureFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tooLarge_data();
    void tooLarge();
    void refusedBeforeDecoding_data();
    void refusedBeforeDecoding();
    void unreadable_data();
    void unreadable();
    void readsAPicture();
    void deepPictureLoadsOnceTheLimitIsRaised();
    void filtersListTheReadableFormats();

private:
    QTemporaryDir m_dir;
};

void TestPictureFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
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

void TestPictureFile::unreadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("not a picture") << QStringLiteral("notes.png") << QByteArray("just some text\n");
    QTest::newRow("a header with no pixels") << QStringLiteral("empty.png") << PngHeaderOnly(16, 16);
    QTest::newRow("a missing file") << QStringLiteral("missing.png") << QByteArray();
}

void TestPictureFile::unreadable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    const QString path = bytes.isEmpty() ? m_dir.filePath(name) : Put(m_dir, name, bytes);
    const TPictureRead read = ReadPicture(path);
    QVERIFY(read.Picture.isNull());
    QImageReader reader(path);
    QVERIFY(reader.read().isNull());
    QCOMPARE(read.Error, QStringLiteral("Cannot read picture ") + name + QStringLiteral(": ") + reader.errorString());
    QVERIFY(!reader.errorString().isEmpty());
}

void TestPictureFile::readsAPicture()
{
    QImage picture(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgba(40 * x, 80 * y, 7, 255 - 50 * x));
    }
    const QString path = m_dir.filePath(QStringLiteral("small.png"));
    QVERIFY(picture.save(path));
    const TPictureRead read = ReadPicture(path);
    QCOMPARE(read.Error, QString());
    QCOMPARE(read.Picture.convertToFormat(QImage::Format_ARGB32), picture);
}

// 4100 by 4100 pixels of 16 bits a channel take about 128.3 MiB decoded,
// over Qt's default limit of 128, and half that at 4 bytes a pixel.
void TestPictureFile::deepPictureLoadsOnceTheLimitIsRaised()
{
    QImage deep(4100, 4100, QImage::Format_RGBA64);
    deep.fill(QColor::fromRgba64(0x1234, 0x5678, 0x9ABC, 0xFFFF));
    const QString path = m_dir.filePath(QStringLiteral("deep.png"));
    QVERIFY(deep.save(path));
    deep = QImage();

    QVERIFY(QImageReader::allocationLimit() < PictureDecodeLimitMiB);
    QVERIFY(ReadPicture(path).Picture.isNull());
    RaisePictureDecodeLimit();
    QCOMPARE(QImageReader::allocationLimit(), PictureDecodeLimitMiB);
    const TPictureRead read = ReadPicture(path);
    QCOMPARE(read.Error, QString());
    QCOMPARE(read.Picture.size(), QSize(4100, 4100));
    QCOMPARE(read.Picture.pixelColor(4099, 4099).rgba64(), QRgba64::fromRgba64(0x1234, 0x5678, 0x9ABC, 0xFFFF));
}

// Every format Qt reads here, among them those of the image format
// plugins the viewer depends on.
void TestPictureFile::filtersListTheReadableFormats()
{
    const QStringList filters = PictureNameFilters();
    QCOMPARE(filters.size(), 2);
    const QString prefix = QStringLiteral("Pictures (");
    QVERIFY2(filters[0].startsWith(prefix) && filters[0].endsWith(u')'), qPrintable(filters[0]));
    const QStringList patterns = filters[0].mid(prefix.size()).chopped(1).split(u' ');
    QStringList expected;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        expected << QStringLiteral("*.") + QString::fromLatin1(format);
    QCOMPARE(patterns, expected);
    for (const char *pattern : {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif", "*.webp", "*.tif", "*.tiff"})
        QVERIFY2(patterns.contains(QLatin1String(pattern)), pattern);
    QCOMPARE(filters[1], QStringLiteral("All files (*)"));
}

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picture_file.moc"
