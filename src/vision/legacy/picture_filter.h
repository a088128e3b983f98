/// The side of `CFilter` that only the older readers know: the root of the picture filters, and a few colour helpers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vision {

struct HSL;
struct RGB;
struct WorkingPicture;

enum class FilterId : int32_t
{
    Brightness = 1,
    Contrast = 2,
    Gaussian = 4,
    Threshold = 7,
    Edge = 8
};

class PictureFilter
{
public:
    /// Makes a filter and applies it, without asking `IsValidParam`. `varParam` is the Gaussian kernel's size.
    /// A number that names no filter throws `std::invalid_argument`.
    static void ApplyFilter(WorkingPicture& pJpeg, FilterId nFilterID, double fParam = 0,
                            std::optional<int32_t> varParam = {});

    /// The picture must outlive the filter.
    explicit PictureFilter(WorkingPicture& pJpeg, int32_t nParam = 0) : m_pJpeg(pJpeg), m_nParam(nParam) {}
    virtual ~PictureFilter() = default;

    virtual bool Apply() = 0;
    virtual bool IsValidParam() = 0;
    /// Why `IsValidParam` last said no.
    const std::string& get_Error() const { return m_bstrError; }

    /// Cuts to 0 .. 255.
    static uint8_t Truncate(double b);
    static double Min3(double a, double b, double c);
    static double Max3(double a, double b, double c);
    /// The `Saturation` of `RGB2HSL`.
    static double RGB2Saturation(uint8_t r, uint8_t g, uint8_t b);
    static RGB HSL2RGB(const HSL& hsl);
    /// One channel, between its least value `v1` and its greatest `v2`, at the hue `vH` given in turns.
    static double Hue_2_RGB(double v1, double v2, double vH);

protected:
    /// Returns `condition`, and keeps `error` when that is false.
    bool Require(bool condition, const char* error);

    WorkingPicture& m_pJpeg;
    int32_t m_nParam;

private:
    std::string m_bstrError;
};

} // namespace vision
