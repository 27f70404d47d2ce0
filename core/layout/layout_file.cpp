/*
 * Turns the bytes of a storehouse-layout file into a LayoutFile and loads it into the shared
 * state. parseLayoutFile reads the fixed head first, then the splitter count it declares, and only
 * then the records that count covers. It checks each field before any later step relies on it and
 * stops at the first refusal. ReadLayoutFile checks the name, reads a bounded prefix of the file
 * and hands it to the parser. Only a fully accepted file is copied into SharedState.
 */
#include "core/layout/layout_file.h"

#include <QFile>
#include <QtEndian>
#include <cerrno>

#include "core/values/storehouse_values.h"
#include "platform/dialogs.h"
#include "platform/gbk.h"
#include "platform/os_error_text.h"

namespace core {

namespace {

// Reads two bytes at `offset`; callers keep offset + 2 within `b`, which the length checks in
// parseLayoutFile ensure.
std::int16_t le16(const QByteArray& b, int offset) {
    return qFromLittleEndian<qint16>(b.constData() + offset);
}

// A fixed-length GBK text field, without the padding after it.
QString fixedText(const QByteArray& b, int offset, int size) {
    // The text ends at the first NUL. A field with no NUL is taken whole, so a 20-byte title with
    // no padding keeps all 20 bytes.
    QByteArray field = b.mid(offset, size);
    int end = field.indexOf('\0');
    if (end >= 0) field.truncate(end);
    return platform::fromGbk(field);
}

// Sets `error` only when the caller passed one. The parser ignores the result and returns nullopt
// itself.
bool refuse(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::optional<LayoutFile> parseLayoutFile(const QByteArray& bytes, QString* error) {
    // The head must be complete before any header offset is read, since those offsets reach up to
    // byte 447.
    if (bytes.size() < kLayoutHeadSize) {
        refuse(error, QStringLiteral("文件长度不足%1字节").arg(kLayoutHeadSize));
        return std::nullopt;
    }
    LayoutFile f;
    f.title = fixedText(bytes, 0, 20);
    LayoutHeaderRecord& h = f.header;
    // The raw header is bytes 20 to 447. The numbers read next come from within it: length at 24,
    // width at 26, height at 28, unit at 30, splitter count at 32, direction at 36, and text from
    // 48 to the end of the head.
    h.raw = bytes.mid(20, 428);
    h.length = le16(bytes, 24);
    h.width = le16(bytes, 26);
    h.height = le16(bytes, 28);
    h.unitNo = le16(bytes, 30);
    h.splitterCount = le16(bytes, 32);
    h.direction = le16(bytes, 36);
    h.text = fixedText(bytes, 48, 400);

    const int n = h.splitterCount;
    // The count is checked before it sizes the length check below, so that check never multiplies
    // by a negative or huge number.
    if (n < 1 || n > kLayoutMaxSplitters) {
        refuse(error, QStringLiteral("中继器个数为%1，应为1到%2").arg(n).arg(kLayoutMaxSplitters));
        return std::nullopt;
    }
    // For example, 3 splitters need 448 + 3 × 10 = 478 bytes, so a 470-byte file is refused here
    // before any record is read.
    if (bytes.size() < kLayoutHeadSize + kLayoutSplitterRecordSize * n) {
        refuse(error, QStringLiteral("文件长度不足：%1个中继器需要%2字节")
                          .arg(n)
                          .arg(kLayoutHeadSize + kLayoutSplitterRecordSize * n));
        return std::nullopt;
    }
    if (h.unitNo < 1 || h.unitNo > 32) {
        refuse(error, QStringLiteral("分机号为%1，应为1到32").arg(h.unitNo));
        return std::nullopt;
    }
    if (h.length < 0 || h.width < 0 || h.height < 0) {
        refuse(error, QStringLiteral("长、宽、高不能为负数"));
        return std::nullopt;
    }
    long long points = 0;
    for (int i = 0; i < n; ++i) {
        // Record i starts at 448 + 10·i. Its number is at byte 0, its line at byte 6 and its cable
        // count at byte 8.
        const int at = kLayoutHeadSize + kLayoutSplitterRecordSize * i;
        LayoutSplitterRecord r;
        r.number = le16(bytes, at);
        r.line = le16(bytes, at + 6);
        r.cables = le16(bytes, at + 8);
        if (r.cables < 0) {
            refuse(error, QStringLiteral("第%1个中继器的电缆数不能为负数").arg(i + 1));
            return std::nullopt;
        }
        // The line becomes the splitter's 副线, which is 0 or 1.
        if (!values::buildtype::kLine.fits(int(r.line))) {
            refuse(error,
                   QStringLiteral("第%1个中继器的副线为%2，应为0或1").arg(i + 1).arg(r.line));
            return std::nullopt;
        }
        // Each splitter adds cables × height points. The sum is a long long because 16 records of
        // up to 32767 × 32767 would overflow an int.
        points += static_cast<long long>(r.cables) * h.height;
        f.splitters.push_back(r);
    }
    // For example, 16 splitters of 8 cables at height 4 give exactly 512 and pass. One more cable
    // anywhere is refused.
    if (points > kLayoutMaxPoints) {
        refuse(error, QStringLiteral("测温点总数%1超过%2").arg(points).arg(kLayoutMaxPoints));
        return std::nullopt;
    }
    return f;
}

bool ReadLayoutFile(const QString& path, SharedState& s) {
    if (path.isEmpty()) return false;
    // The test is case-sensitive, so "a.gct" or "a.GCT" is refused here.
    if (!path.endsWith(QStringLiteral("Gct"), Qt::CaseSensitive)) {
        platform::msgBox(QStringLiteral("不支持此格式的文件！"));
        return false;
    }
    QFile file(path);
    // errno is cleared first, so the value kept after a failed open comes from that open.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int osError = errno;
        platform::msgBox(
            QStringLiteral("无法打开布点文件：%1").arg(platform::osErrorText(osError)));
        return false;
    }
    // Only the head and at most 16 records matter; never read a huge file whole.
    const QByteArray bytes =
        file.read(kLayoutHeadSize + kLayoutSplitterRecordSize * kLayoutMaxSplitters);
    file.close();

    QString why;
    auto parsed = parseLayoutFile(bytes, &why);
    if (!parsed) {
        platform::msgBox(QStringLiteral("布点文件格式不对，不能导入：%1").arg(why));
        return false;
    }
    // Nothing in the shared state has been touched before this point, so a refused file leaves the
    // previous layout in place.
    s.LayoutTitle = parsed->title;
    s.LayoutHeader = parsed->header;
    s.LayoutUnitNo = parsed->header.unitNo;
    s.LayoutSplitterCount = parsed->header.splitterCount;
    s.LayoutSplitters = std::move(parsed->splitters);
    return true;
}

}  // namespace core
