#include "reports/sheet_numbers.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

namespace reports {

std::string_view shortestNumberText(double v, char (&buffer)[40])
{
    if (!std::isfinite(v))
        return {};
    // The shortest digits with their exponent: "-8.93594e+03".
    char sci[32];
    const auto [sciEnd, ec] = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific);
    if (ec != std::errc())
        return {};
    const bool negative = sci[0] == '-';
    const char* p = sci + (negative ? 1 : 0);
    char* out = buffer;
    if (negative)
        *out++ = '-';
    const char* e = static_cast<const char*>(std::memchr(p, 'e', std::size_t(sciEnd - p)));
    char digits[20];
    int n = 0;
    for (; p != e; ++p)
        if (*p != '.')
            digits[n++] = *p;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), sciEnd, exponent);
    if (exponent < -4 || exponent >= 16) {
        // With an exponent, as the library writes one: "1E+25", "1.5E-07".
        out = std::copy(static_cast<const char*>(sci) + (negative ? 1 : 0), e, out);
        *out++ = 'E';
        out = std::copy(e + 1, static_cast<const char*>(sciEnd), out);
        return {buffer, std::size_t(out - buffer)};
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy(digits, digits + n, out);
    } else {
        const int whole = exponent + 1;
        out = std::copy(digits, digits + std::min(n, whole), out);
        if (n < whole)
            out = std::fill_n(out, whole - n, '0');
        if (n > whole) {
            *out++ = '.';
            out = std::copy(digits + whole, digits + n, out);
        }
    }
    return {buffer, std::size_t(out - buffer)};
}

void SheetNumberTexts::number(std::string_view text, std::string& out)
{
    // A whole number of up to 15 digits (dates, counts) is already its shortest text.
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    bool whole = text.size() > sign && text.size() - sign <= 15;
    for (std::size_t i = sign; whole && i < text.size(); ++i)
        whole = text[i] >= '0' && text[i] <= '9';
    if (!whole) {
        double v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        char buffer[40];
        const std::string_view shortest =
            ec == std::errc() && end == text.data() + text.size() ? shortestNumberText(v, buffer) : std::string_view();
        if (!shortest.empty()) {
            out.append(shortest);
            return;
        }
    }
    out.append(text); // not a figure this can read: as it is
}

void SheetNumberTexts::tag(std::string_view t)
{
    // Tags begin "<name" followed by a blank, "/" or ">".
    auto named = [&](std::string_view name) {
        if (t.size() <= name.size() || t.substr(0, name.size()) != name)
            return false;
        const char next = t[name.size()];
        return next == ' ' || next == '>' || next == '/' || next == '\t' || next == '\r' || next == '\n';
    };
    if (t.size() < 3)
        return;
    switch (t[1]) {
    case 'c':
        if (named("<c")) {
            // A cell without a type holds a number; one that closes itself holds nothing.
            m_numberCell = t.find(" t=") == std::string_view::npos && t.find("\tt=") == std::string_view::npos
                && t.find("\nt=") == std::string_view::npos && t.substr(t.size() - 2) != "/>";
        }
        break;
    case '/':
        if (named("</c"))
            m_numberCell = false;
        break;
    case 'v':
        if (named("<v"))
            m_inValue = m_numberCell && t[t.size() - 2] != '/';
        break;
    case 'r':
        if (named("<row")) {
            const std::size_t at = t.find(" r=\"");
            if (at != std::string_view::npos) {
                qint64 r = 0;
                if (std::from_chars(t.data() + at + 4, t.data() + t.size(), r).ec == std::errc())
                    m_row = r;
            }
        }
        break;
    default: break;
    }
}

void SheetNumberTexts::feed(std::string_view xml, std::string& out)
{
    const char* p = xml.data();
    const char* const end = p + xml.size();
    auto find = [&](const char* from, char c) {
        return static_cast<const char*>(std::memchr(from, c, std::size_t(end - from)));
    };
    // Finish what the last feed left held.
    if (m_inValue) {
        const char* lt = find(p, '<');
        if (!lt) {
            m_held.append(p, end);
            return;
        }
        m_held.append(p, lt);
        number(m_held, out);
        m_held.clear();
        m_inValue = false;
        p = lt;
    } else if (!m_held.empty()) {
        const char* gt = find(p, '>');
        if (!gt) {
            m_held.append(p, end);
            return;
        }
        m_held.append(p, gt + 1);
        out.append(m_held);
        tag(m_held);
        m_held.clear();
        p = gt + 1;
    }
    // What passes unchanged is appended in runs, up to each number text rewritten.
    const char* copied = p;
    while (p != end) {
        if (m_inValue) {
            const char* lt = find(p, '<');
            out.append(copied, p);
            if (!lt) {
                m_held.assign(p, end);
                return;
            }
            number({p, std::size_t(lt - p)}, out);
            m_inValue = false;
            copied = p = lt;
        }
        const char* lt = find(p, '<');
        if (!lt)
            break;
        const char* gt = find(lt, '>');
        if (!gt) {
            out.append(copied, lt);
            m_held.assign(lt, end);
            return;
        }
        tag({lt, std::size_t(gt + 1 - lt)});
        p = gt + 1;
    }
    out.append(copied, end);
}

void SheetNumberTexts::finish(std::string& out)
{
    out.append(m_held);
    m_held.clear();
    m_inValue = false;
    m_numberCell = false;
}

namespace {

struct UnzipCloser {
    void operator()(void* f) const { unzClose(f); }
};
struct ZipCloser {
    void operator()(void* f) const { zipClose(f, nullptr); }
};

bool isSheet(std::string_view name)
{
    constexpr std::string_view folder = "xl/worksheets/", ending = ".xml";
    return name.size() > folder.size() + ending.size() && name.substr(0, folder.size()) == folder
        && name.find('/', folder.size()) == std::string_view::npos
        && name.substr(name.size() - ending.size()) == ending;
}

// Writes a member's data a chunk at a time on a second thread, so that compressing one
// chunk goes on while the next is read and rewritten. Two buffers: the one being filled
// and the one being written.
class MemberWriter {
public:
    explicit MemberWriter(zipFile out)
        : m_out(out)
    {
    }
    ~MemberWriter() { wait(nullptr); }
    MemberWriter(const MemberWriter&) = delete;
    MemberWriter& operator=(const MemberWriter&) = delete;

    // The buffer to fill next, emptied.
    std::string& next()
    {
        m_buffers[m_next].clear();
        return m_buffers[m_next];
    }
    // Hands the filled buffer over to be written. False when an earlier write failed,
    // with the system's error number in *error.
    bool write(int* error)
    {
        if (!wait(error))
            return false;
        const std::string& data = m_buffers[m_next];
        m_next ^= 1;
        if (!data.empty())
            m_pending = std::async(std::launch::async, [this, &data] {
                errno = 0;
                const int rc = zipWriteInFileInZip(m_out, data.data(), unsigned(data.size()));
                return rc == ZIP_OK ? Written{true, 0} : Written{false, errno};
            });
        return true;
    }
    // Waits for the write under way; false when it failed.
    bool wait(int* error)
    {
        if (!m_pending.valid())
            return true;
        const Written w = m_pending.get();
        if (!w.ok && error)
            *error = w.error;
        return w.ok;
    }

private:
    struct Written {
        bool ok;
        int error;
    };
    zipFile m_out;
    std::string m_buffers[2];
    int m_next = 0;
    std::future<Written> m_pending;
};

// The sheets are compressed at level 2, which keeps pace with reading and rewriting: on
// a 400 MB sheet the library's level 6 took four times as long (6.5 s against 1.5 s for
// the whole copy) for a file some 14% smaller, level 3 twice as long for 10% smaller.
constexpr int kSheetLevel = 2;

} // namespace

PackageCopy copyWithShortestNumbers(const QByteArray& from, const QByteArray& to,
                                    const std::function<bool(qint64)>& rows, int* error)
{
    *error = 0;
    auto failed = [&] {
        if (*error == 0)
            *error = errno;
        return PackageCopy::Failed;
    };
    errno = 0;
    std::unique_ptr<void, UnzipCloser> in(unzOpen64(from.constData()));
    if (!in)
        return failed();
    std::unique_ptr<void, ZipCloser> out(zipOpen64(to.constData(), APPEND_STATUS_CREATE));
    if (!out)
        return failed();
    constexpr std::size_t kChunk = 1 << 20;
    std::vector<char> chunk(kChunk);
    MemberWriter writer(out.get()); // done with before `out` is closed
    qint64 nextReport = 5000;
    for (int at = unzGoToFirstFile(in.get()); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(in.get())) {
        if (at != UNZ_OK)
            return failed();
        unz_file_info64 info{};
        char name[512];
        if (unzGetCurrentFileInfo64(in.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return failed();
        zip_fileinfo zi{};
        zi.tmz_date.tm_sec = info.tmu_date.tm_sec;
        zi.tmz_date.tm_min = info.tmu_date.tm_min;
        zi.tmz_date.tm_hour = info.tmu_date.tm_hour;
        zi.tmz_date.tm_mday = info.tmu_date.tm_mday;
        zi.tmz_date.tm_mon = info.tmu_date.tm_mon;
        zi.tmz_date.tm_year = info.tmu_date.tm_year;
        zi.dosDate = info.dosDate;
        zi.internal_fa = info.internal_fa;
        zi.external_fa = info.external_fa;
        // A sheet that came near the 4 GB of a plain member is written with the large
        // member's headers, as its texts may grow a little.
        const int large = info.uncompressed_size >= 0xC0000000u ? 1 : 0;
        const bool sheet = isSheet(name) && info.compression_method == Z_DEFLATED;
        int method = 0, level = 0;
        if (unzOpenCurrentFile2(in.get(), &method, &level, sheet ? 0 : 1) != UNZ_OK)
            return failed();
        if (zipOpenNewFileInZip2_64(out.get(), name, &zi, nullptr, 0, nullptr, 0, nullptr, method,
                                    sheet ? kSheetLevel : level, sheet ? 0 : 1, large)
            != ZIP_OK)
            return failed();
        SheetNumberTexts numbers;
        for (;;) {
            const int got = unzReadCurrentFile(in.get(), chunk.data(), unsigned(kChunk));
            if (got < 0)
                return failed();
            if (got == 0)
                break;
            std::string& data = writer.next();
            if (sheet)
                numbers.feed({chunk.data(), std::size_t(got)}, data);
            else
                data.assign(chunk.data(), std::size_t(got));
            if (!writer.write(error))
                return failed();
            if (sheet && numbers.row() >= nextReport) {
                if (rows && !rows(numbers.row()))
                    return PackageCopy::Stopped;
                nextReport = (numbers.row() / 5000 + 1) * 5000;
            }
        }
        if (sheet) {
            numbers.finish(writer.next());
            if (!writer.write(error))
                return failed();
        }
        if (!writer.wait(error))
            return failed();
        // A member read whole is checked against its CRC here.
        if (unzCloseCurrentFile(in.get()) != UNZ_OK)
            return failed();
        const int closed =
            sheet ? zipCloseFileInZip(out.get()) : zipCloseFileInZipRaw64(out.get(), info.uncompressed_size, info.crc);
        if (closed != ZIP_OK)
            return failed();
    }
    errno = 0;
    const int closed = zipClose(out.release(), nullptr);
    if (closed != ZIP_OK)
        return failed();
    return PackageCopy::Done;
}

} // namespace reports
