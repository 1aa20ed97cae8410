// OpenEXR: scene-linear values with premultiplied alpha, as the format defines them. The pixels are
// taken out of their colour space's transfer curve; 32-bit float images keep float samples, all
// others become half floats. The primaries go into the chromaticities, the resolution into the
// density, the texts into attributes of their own (the copyright as the owner).

#include "platform/cocoa/imageio/coders/Coders.h"
#include "platform/cocoa/imageio/writers/PixelSamples.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfOutputFile.h>
#include <ImfStandardAttributes.h>
#include <ImfStringAttribute.h>
#include <half.h>

#include <QColorSpace>

#include <cstring>
#include <exception>

namespace cocoa::imageio {

namespace {

class MemoryStream final : public Imf::OStream {
public:
    MemoryStream()
        : Imf::OStream("image") {}

    void write(const char c[], int n) override {
        if (m_bytes.size() < m_position + n)
            m_bytes.resize(m_position + n);
        std::memcpy(m_bytes.data() + m_position, c, std::size_t(n));
        m_position += n;
    }
    uint64_t tellp() override { return uint64_t(m_position); }
    void seekp(uint64_t position) override { m_position = qsizetype(position); }

    QByteArray& bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
    qsizetype m_position = 0;
};

// The image with its transfer curve undone, premultiplied; an image without a usable colour space
// is taken as sRGB.
QImage linearImage(const ImageToWrite& image) {
    QImage pixels = image.image.convertToFormat(QImage::Format_RGBA32FPx4_Premultiplied);
    QColorSpace space = cg::qtColorSpaceOf(image.grey ? QByteArray() : image.iccProfile);
    if (!space.isValid())
        space = QColorSpace(QColorSpace::SRgb);
    pixels.setColorSpace(space);
    pixels.convertToColorSpace(space.withTransferFunction(QColorSpace::TransferFunction::Linear));
    return pixels;
}

Imf::Header headerOf(const ImageToWrite& image, int width, int height) {
    Imf::Header header(width, height);
    if (image.primaries && !image.grey) {
        const cg::Primaries& p = *image.primaries;
        Imf::addChromaticities(header, Imf::Chromaticities({ float(p.redX), float(p.redY) },
                                                           { float(p.greenX), float(p.greenY) },
                                                           { float(p.blueX), float(p.blueY) },
                                                           { float(p.whiteX), float(p.whiteY) }));
    }
    Imf::addXDensity(header, float(image.dpiWidth));
    header.pixelAspectRatio() = float(image.dpiWidth / image.dpiHeight);
    for (const auto& [key, text] : image.texts) {
        if (key == "Copyright")
            Imf::addOwner(header, text.toStdString());
        else if (key == "ImageDescription")
            Imf::addComments(header, text.toStdString());
        else
            header.insert(key.toStdString(), Imf::StringAttribute(text.toStdString()));
    }
    return header;
}

const char* const kColourChannels[] = { "R", "G", "B" };

} // namespace

bool kivoWriteOpenEXR(const ImageToWrite& image, QByteArray& bytes, QString& error) {
    const bool full = image.floatComponents || image.bitsPerComponent > 16;
    const Samples samples = samplesOf(
        linearImage(image),
        { .type = SampleType::Float32, .grey = image.grey, .alpha = image.hasAlpha, .premultiplied = true });
    std::vector<half> halves;
    if (!full) {
        halves.reserve(samples.bytes.size() / 4);
        const float* values = reinterpret_cast<const float*>(samples.bytes.data());
        for (std::size_t i = 0; i < samples.bytes.size() / 4; ++i)
            halves.emplace_back(values[i]);
    }
    const Imf::PixelType type = full ? Imf::FLOAT : Imf::HALF;
    const std::size_t sampleSize = full ? sizeof(float) : sizeof(half);
    char* base = full ? reinterpret_cast<char*>(const_cast<std::uint8_t*>(samples.bytes.data()))
                      : reinterpret_cast<char*>(halves.data());
    try {
        Imf::Header header = headerOf(image, samples.width, samples.height);
        Imf::FrameBuffer frame;
        const std::size_t xStride = sampleSize * std::size_t(samples.channels);
        const std::size_t yStride = xStride * std::size_t(samples.width);
        int channel = 0;
        auto add = [&](const char* name) {
            header.channels().insert(name, Imf::Channel(type));
            frame.insert(name,
                         Imf::Slice(type, base + sampleSize * std::size_t(channel++), xStride, yStride));
        };
        if (image.grey)
            add("Y");
        else
            for (const char* name : kColourChannels)
                add(name);
        if (image.hasAlpha)
            add("A");
        MemoryStream stream;
        {
            Imf::OutputFile file(stream, header);
            file.setFrameBuffer(frame);
            file.writePixels(samples.height);
        }
        bytes = std::move(stream.bytes());
        return true;
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
        return false;
    }
}

} // namespace cocoa::imageio
