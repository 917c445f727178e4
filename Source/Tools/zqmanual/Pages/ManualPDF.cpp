/*
 * Turns parsed blocks into a PDF by streaming Cairo's output through a callback into a temporary
 * file, which takes the destination's name only after all bytes are written. The picture is loaded
 * first, then the file, the PDF surface and the layout are made in that order, each relying on the
 * one before. Errors met while drawing stay in the surface's status, which is read once after the
 * surface is finished.
 */
#include "ManualPDF.h"

#include "ManualLayout.h"

#include <cairo-pdf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace ZQManual {

namespace {

// A4 in points.
const double PageWidth = 595.276;
const double PageHeight = 841.89;

struct SSurfaceRelease
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct SContextRelease
{
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using CSurface = std::unique_ptr<cairo_surface_t, SSurfaceRelease>;
using CContext = std::unique_ptr<cairo_t, SContextRelease>;

// Cairo's stream callback; `closure` points to the descriptor's int, which must stay alive as long
// as the surface. A single write may take fewer bytes than asked, so the loop moves on by what was
// taken until nothing is left.
cairo_status_t WriteToDescriptor(void* closure, const unsigned char* data, unsigned int length)
{
    const int descriptor = *static_cast<const int*>(closure);
    while (length > 0)
    {
        const ssize_t written = write(descriptor, data, length);
        // A signal stopped the call before any byte was taken, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, as retrying it could loop for ever.
        if (written <= 0)
            return CAIRO_STATUS_WRITE_ERROR;
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

// The first title wins; later ones are still laid out as blocks but name nothing.
std::string GetTitle(const CManualText& text)
{
    for (const SManualBlock& block : text.GetBlocks())
        if (block.kind == SManualBlock::Title)
            return block.text;
    return std::string();
}

/// The temporary file the PDF is written to; removed unless committed.
class CTemporaryFile
{
public:
    // mkstemp replaces the six X in place, so `m_Path` then holds the real name. Sharing the
    // destination's folder keeps both on one file system, which rename needs.
    explicit CTemporaryFile(const std::string& destination) : m_Path(destination + ".XXXXXX")
    {
        m_Descriptor = mkstemp(m_Path.data());
        // A data file anyone may read, as the other files of the data folder.
        if (m_Descriptor >= 0)
            fchmod(m_Descriptor, 0644);
    }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;
    ~CTemporaryFile()
    {
        Close();
        if (!m_Committed)
            std::remove(m_Path.c_str());
    }
    int& GetDescriptor() { return m_Descriptor; }
    // May be called again: with the descriptor at -1 it does nothing and reports success, so the
    // destructor can follow a commit.
    bool Close()
    {
        const bool closed = m_Descriptor < 0 || close(m_Descriptor) == 0;
        m_Descriptor = -1;
        return closed;
    }
    bool Commit(const std::string& destination)
    {
        // Closing comes first because a write error may only show there; the rename is then
        // skipped and the destructor removes the file.
        m_Committed = Close() && std::rename(m_Path.c_str(), destination.c_str()) == 0;
        return m_Committed;
    }

private:
    std::string m_Path;
    int m_Descriptor = -1;
    bool m_Committed = false;
};

} // namespace

bool WriteManualPDF(const CManualText& text, const std::string& picturePath, const std::string& pdfPath,
                    std::string& error)
{
    // Both mismatches are refused before the temporary file exists, so nothing on disk is touched.
    if (text.HasPicture() && picturePath.empty())
    {
        error = "the text has a picture block, but no picture was given";
        return false;
    }
    if (!text.HasPicture() && !picturePath.empty())
    {
        error = "a picture was given, but the text has no picture block";
        return false;
    }
    CSurface picture;
    if (!picturePath.empty())
    {
        picture.reset(cairo_image_surface_create_from_png(picturePath.c_str()));
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
        {
            error = "cannot read the PNG picture " + picturePath + ": " +
                    cairo_status_to_string(cairo_surface_status(picture.get()));
            return false;
        }
    }

    // Declared before the surface and so destroyed after it: the surface holds a pointer to this
    // object's descriptor and may write until it is gone.
    CTemporaryFile file(pdfPath);
    if (file.GetDescriptor() < 0)
    {
        error = "cannot write beside " + pdfPath + ": " + std::strerror(errno);
        return false;
    }
    CSurface surface(
        cairo_pdf_surface_create_for_stream(WriteToDescriptor, &file.GetDescriptor(), PageWidth, PageHeight));
    const std::string title = GetTitle(text);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    // Empty dates leave them out of the file.
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, "");
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_MOD_DATE, "");
    {
        // The scope releases the layout and the context before the surface is finished.
        CContext context(cairo_create(surface.get()));
        CManualLayout layout(context.get(), PageWidth, PageHeight, title);
        layout.Lay(text.GetBlocks(), picture.get());
    }
    // Finishing sends the remaining output through the callback, so the status is complete only
    // after this call, and the commit must wait for it.
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS)
    {
        error = "cannot write " + pdfPath + ": " + cairo_status_to_string(status);
        return false;
    }
    if (!file.Commit(pdfPath))
    {
        error = "cannot write " + pdfPath + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace ZQManual
