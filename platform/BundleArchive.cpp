/*
 * Packs named entries into a zip archive in memory and unpacks one again, using libzip with no
 * file on disk. Read checks sizes, names and duplicates before it unpacks an entry, and one bad
 * entry refuses the whole bundle. Write holds names to the same IsPlainName rule and reports
 * failure by an empty string together with the error text.
 */
#include "platform/BundleArchive.h"

#include <fmt/format.h>
#include <zip.h>

#include <memory>
#include <set>

namespace platform {
namespace {

// Discarding closes the archive without writing anything back, which suits one opened only for
// reading.
struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

// Two dots are refused anywhere, so "a..b" fails as well as "..". Bytes from 0x80 up pass, which
// lets UTF-8 names through; the cast to unsigned keeps them from comparing as negative and falling
// under 0x20.
bool BundleArchive::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

BundleArchive::ReadResult BundleArchive::Read(std::string_view bytes) {
    ReadResult result;
    // Entries already unpacked are dropped, so a result with an error never carries part of a
    // bundle. It moves the result out, so its call must be the last thing Read does.
    auto fail = [&](std::string why) {
        result.entries.clear();
        result.error = std::move(why);
        return std::move(result);
    };
    if (bytes.size() > kMaxBundleBytes)
        return fail(fmt::format("the bundle is {} bytes, over the {} byte limit", bytes.size(),
                                kMaxBundleBytes));
    // libzip would take nothing at all for an archive without files.
    if (bytes.empty()) return fail("the bundle is empty: not a zip archive");
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the buffer. It is not copied either, so the bytes must stay
    // alive until the archive is closed, which happens before Read returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    if (!source) {
        // The text belongs to the error object, so it is copied before zip_error_fini releases it.
        std::string why = zip_error_strerror(&err);
        zip_error_fini(&err);
        return fail("the bundle cannot be read: " + why);
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open_from_source(source, ZIP_CHECKCONS | ZIP_RDONLY, &err));
    if (!archive) {
        // An archive that opens takes over the source; one that fails to open leaves it to be
        // freed here.
        zip_source_free(source);
        std::string why = zip_error_strerror(&err);
        zip_error_fini(&err);
        return fail("the bundle is not a consistent zip archive: " + why);
    }
    zip_error_fini(&err);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count <= 0) return fail("the bundle's zip archive holds no files");
    std::set<std::string> seen;
    std::size_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        // libzip marks in valid which fields it filled in, so name and size are used only when
        // their bits are set.
        if (zip_stat_index(archive.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return fail(fmt::format("entry {} cannot be read: {}", i, zip_strerror(archive.get())));
        const std::string name = st.name;
        if (!IsPlainName(name))
            return fail(fmt::format("entry '{}' is not a plain file name", name));
        if (!seen.insert(name).second) return fail(fmt::format("entry '{}' is there twice", name));
        // Checked before the size is added, so the running total grows by a bounded step, and
        // before any memory is set aside for the entry.
        if (st.size > kMaxEntryBytes)
            return fail(fmt::format("entry '{}' unpacks to {} bytes, over the {} byte limit", name,
                                    st.size, kMaxEntryBytes));
        total += static_cast<std::size_t>(st.size);
        if (total > kMaxBundleBytes)
            return fail(fmt::format("the bundle unpacks to over {} bytes", kMaxBundleBytes));
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), index, 0));
        if (!file)
            return fail(
                fmt::format("entry '{}' cannot be opened: {}", name, zip_strerror(archive.get())));
        // The size in the directory is not trusted: at most one byte more
        // than it says is read, and any difference refuses the bundle.
        std::string data(static_cast<std::size_t>(st.size) + 1, '\0');
        // With a stated size of 10 the buffer holds 11 bytes: a read of 11 means too much data and
        // one of 7 too little, and both are refused below. Asking past the end also lets libzip
        // reach the end of the data, where it checks the CRC.
        const zip_int64_t got = zip_fread(file.get(), data.data(), data.size());
        if (got < 0)
            return fail(
                fmt::format("entry '{}' is damaged: {}", name, zip_file_strerror(file.get())));
        if (static_cast<zip_uint64_t>(got) != st.size)
            return fail(fmt::format("entry '{}' holds {} bytes, not the {} its header says", name,
                                    got, st.size));
        // Drops the spare byte, leaving exactly the entry's contents.
        data.resize(static_cast<std::size_t>(st.size));
        result.entries.push_back({name, std::move(data)});
    }
    return result;
}

std::string BundleArchive::Write(const std::vector<BundleEntry>& entries, std::string& error) {
    zip_error_t err;
    zip_error_init(&err);
    // Starts as an empty buffer in memory that libzip fills when the archive is closed.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!target) {
        error = zip_error_strerror(&err);
        zip_error_fini(&err);
        return {};
    }
    // The buffer outlives the archive written into it.
    zip_source_keep(target);
    auto release = [&] { zip_source_free(target); };
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &err);
    if (!archive) {
        error = zip_error_strerror(&err);
        zip_error_fini(&err);
        release();
        return {};
    }
    for (const BundleEntry& e : entries) {
        if (!IsPlainName(e.name)) {
            error = fmt::format("'{}' is not a plain file name", e.name);
            zip_discard(archive);
            release();
            return {};
        }
        // Only points at the entry's data, which is read when zip_close runs, so the entries must
        // stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, e.data.data(), e.data.size(), 0);
        // Without the overwrite flag libzip refuses a name already added, so a duplicate ends the
        // write with an error.
        const zip_int64_t index =
            data ? zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive owns the data source only once the add succeeds; until then it is freed
            // here.
            if (data) zip_source_free(data);
            error = fmt::format("'{}' cannot be added: {}", e.name, zip_strerror(archive));
            zip_discard(archive);
            release();
            return {};
        }
        // 2000-01-01: the same files pack to the same bytes.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 946684800, 0);
    }
    // The packing happens in this call. Success frees the archive, but failure leaves it
    // allocated, hence the discard.
    if (zip_close(archive) != 0) {
        error = fmt::format("the archive cannot be written: {}", zip_strerror(archive));
        zip_discard(archive);
        release();
        return {};
    }
    std::string out;
    zip_stat_t st;
    if (zip_source_stat(target, &st) == 0 && zip_source_open(target) == 0) {
        out.resize(static_cast<std::size_t>(st.size));
        const zip_int64_t got = zip_source_read(target, out.data(), out.size());
        zip_source_close(target);
        // A short or failed read is turned into an empty string, so a truncated archive is
        // reported as an error and not returned.
        if (got < 0 || static_cast<std::size_t>(got) != out.size()) out.clear();
    }
    if (out.empty()) error = "the archive cannot be read back";
    release();
    return out;
}

}  // namespace platform
