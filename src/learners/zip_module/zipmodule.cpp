// The zip module: libzip behind the package source, loaded on first use.

#include "learners/packagesource.h"

#include <zip.h>

#include <memory>

namespace {

using m6::learners::oneroster::PackageSource;
using m6::learners::oneroster::too_large_text;
using m6::learners::oneroster::unreadable_text;

QString damaged() {
    return QStringLiteral("zip が壊れています / the zip is damaged");
}

class ZipSource : public PackageSource {
public:
    explicit ZipSource(zip_t* zip) : zip_(zip) {}
    ~ZipSource() override { zip_discard(zip_); }
    ZipSource(const ZipSource&) = delete;
    ZipSource& operator=(const ZipSource&) = delete;

    bool has(const QString& name) const override { return index(name) >= 0; }

    std::optional<QByteArray> read(const QString& name, qint64 maxBytes,
                                   QString* why) const override {
        const zip_int64_t i = index(name);
        zip_stat_t st;
        zip_stat_init(&st);
        if (i < 0 || zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE)) {
            *why = unreadable_text();
            return std::nullopt;
        }
        if (st.size > static_cast<zip_uint64_t>(maxBytes)) {
            *why = too_large_text();
            return std::nullopt;
        }
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen_index(zip_, static_cast<zip_uint64_t>(i), 0), &zip_fclose);
        if (!file) {
            *why = QStringLiteral("zip から取り出せません / cannot be unpacked from the zip");
            return std::nullopt;
        }
        // The size the zip claims is checked against what comes out, so a
        // damaged entry cannot grow beyond the limit.
        QByteArray bytes(static_cast<qsizetype>(st.size) + 1, Qt::Uninitialized);
        zip_int64_t got = 0;
        while (got < static_cast<zip_int64_t>(bytes.size())) {
            const zip_int64_t n = zip_fread(file.get(), bytes.data() + got,
                                            static_cast<zip_uint64_t>(bytes.size() - got));
            if (n < 0) {
                *why = damaged();
                return std::nullopt;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (got != static_cast<zip_int64_t>(st.size)) {
            *why = damaged();
            return std::nullopt;
        }
        bytes.truncate(static_cast<qsizetype>(got));
        return bytes;
    }

private:
    zip_int64_t index(const QString& name) const {
        // The binding keeps the files at the top of the zip.
        return zip_name_locate(zip_, name.toUtf8().constData(), 0);
    }
    zip_t* zip_;
};

} // namespace

extern "C" Q_DECL_EXPORT PackageSource* m6_open_zip_package(const char* path) {
    int error = 0;
    zip_t* zip = zip_open(path, ZIP_RDONLY, &error);
    return zip != nullptr ? new ZipSource(zip) : nullptr;
}
