// The files of a batch in the pictures library: twelve photos and the settings that they were taken with.

#include "app/legacy/batch_steps.h"
#include "platform/pictures_library.h"
#include "vision/report/text_format.h"

#include <algorithm>

namespace app {

Task<> OlderCommands::WriteToFile(std::string Filename, std::vector<uint8_t> content)
{
    return m_page.Machine().pictures.Write(std::move(Filename), std::move(content));
}

Task<> OlderCommands::WriteConfigParamsToFile(int32_t BatchID)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_page.Settings().All())
        keys.push_back(key);
    // Sorting makes the order in the file independent of the order in which the store lists its
    // keys.
    std::ranges::sort(keys, vision::KeyComesBefore);

    std::string text;
    for (const std::string& key : keys)
        text += key + " = " + *m_page.Settings().Text(key) + "\r\n";
    // The number is not padded here: batch 7 gives "7.config.txt", beside photos that start with
    // "007_image".
    return WriteToFile(std::to_string(BatchID) + ".config.txt", {text.begin(), text.end()});
}

Task<> OlderCommands::SaveBatchPhoto(int PhotoID, vision::PhotoBuffer pixels)
{
    // Only the exact text "1" turns saving on; a missing key counts as off.
    if (m_page.Settings().Text("EnableDebugging") != "1")
        co_return;
    const auto batch = m_page.Settings().Get<int32_t>("BatchID");
    if (!batch)
        throw std::runtime_error("There is no batch number to save the photos under.");

    // Photo 0 stands for the start of a batch, so the settings are written once, ahead of the
    // first picture.
    if (PhotoID == 0)
        co_await WriteConfigParamsToFile(*batch);
    co_await WriteToFile(PhotoFileName(*batch, PhotoID), std::move(pixels));
}

// Reads one file after another, so the index in the result equals the photo number in the file
// name.
Task<PhotoBatch> OlderCommands::LoadBatch(int32_t batch)
{
    PhotoBatch photos(kPhotoCount);
    for (int photo = 0; photo < kPhotoCount; ++photo)
        photos[photo] = co_await m_page.Machine().pictures.Read(PhotoFileName(batch, photo));
    co_return photos;
}

} // namespace app
