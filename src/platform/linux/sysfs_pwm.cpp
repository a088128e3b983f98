/*
 * Finds the PWM chips in a folder and drives their pins by writing attributes. A chip holds the
 * period, and its pins refer to it and compare it with the kernel's whenever a duty cycle is
 * applied. So a new frequency reaches an open pin only at its next Start or change of duty cycle.
 */
#include "platform/linux/sysfs_pwm.h"

#include "platform/linux/sysfs.h"
#include "platform/number_text.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace platform::linux {
namespace {

namespace fs = std::filesystem;

constexpr double kNanosecondsPerSecond = 1e9;

class Pin final : public PwmPin
{
public:
    /// `period` is the chip's, in nanoseconds.
    Pin(const fs::path& chip, int number, const double& period)
        : m_chip(chip), m_number(std::to_string(number)), m_folder(chip / ("pwm" + m_number)), m_period(period)
    {
        // Exporting makes the kernel create the pin's folder, which the other methods write to.
        WriteAttribute(m_chip / "export", m_number);
    }

    ~Pin() override
    {
        // An exception that left a destructor would end the program.
        try
        {
            WriteAttribute(m_chip / "unexport", m_number);
        }
        catch (const std::exception&)
        {
            // The chip is gone, and its pins with it.
        }
    }

    void Start() override
    {
        // Applies the last share again, which also brings in a period changed since then.
        ApplyDutyCycle(m_share);
        WriteAttribute(m_folder / "enable", "1");
    }

    void Stop() override { WriteAttribute(m_folder / "enable", "0"); }

private:
    void ApplyDutyCycle(double share) override
    {
        const std::string period = std::to_string(std::llround(m_period));
        if (ReadAttribute(m_folder / "period") != period)
        {
            // The kernel refuses a period shorter than the present pulse, and any pulse while there is no period.
            if (ReadAttribute(m_folder / "duty_cycle") != "0")
                WriteAttribute(m_folder / "duty_cycle", "0");
            WriteAttribute(m_folder / "period", period);
        }
        // At 50 Hz the period is 20,000,000 ns, so a share of 0.075 gives a pulse of 1,500,000 ns.
        WriteAttribute(m_folder / "duty_cycle", std::to_string(std::llround(m_period * share)));
        // Set last, so that a refused write leaves the former share for the next Start.
        m_share = share;
    }

    fs::path m_chip;
    std::string m_number;
    fs::path m_folder;
    // A reference into the chip, which must therefore outlive its pins.
    const double& m_period;
    double m_share = 0;
};

class Chip final : public PwmController
{
public:
    explicit Chip(fs::path folder) : m_folder(std::move(folder)) {}

    std::unique_ptr<PwmPin> OpenPin(int number) override { return std::make_unique<Pin>(m_folder, number, m_period); }

    void SetDesiredFrequency(double hertz) override
    {
        // Put this way round, the test refuses NaN as well.
        if (!(hertz > 0))
            throw std::out_of_range("A PWM frequency must be positive.");
        m_period = kNanosecondsPerSecond / hertz;
    }

private:
    fs::path m_folder;
    double m_period = kNanosecondsPerSecond / 50;
};

// Sorted by number and not by name, so pwmchip10 comes after pwmchip2.
std::map<int, fs::path> ChipsIn(const fs::path& folder)
{
    constexpr std::string_view kPrefix = "pwmchip";
    std::map<int, fs::path> chips;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and so no chips.
    std::error_code noPwm;
    for (const fs::path& chip : fs::directory_iterator(folder, noPwm))
        if (const std::string name = chip.filename(); name.starts_with(kPrefix))
            if (const auto number = ParseNumber<int>(name.substr(kPrefix.size())))
                chips.emplace(*number, chip);
    return chips;
}

} // namespace

bool SysfsPwm::IsEnabled() const
{
    return !ChipsIn(m_folder).empty();
}

Task<std::vector<std::shared_ptr<PwmController>>> SysfsPwm::GetControllers()
{
    std::vector<std::shared_ptr<PwmController>> controllers;
    for (const auto& [number, folder] : ChipsIn(m_folder))
        controllers.push_back(std::make_shared<Chip>(folder));
    co_return controllers;
}

} // namespace platform::linux
