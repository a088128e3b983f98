/*
 * Keeps pictures as whole files in one folder; each request is a task whose name check and disk
 * work run on a worker.
 */
#include "platform/linux/pictures_folder.h"

#include "platform/linux/whole_file.h"
#include "platform/worker.h"

#include <QStandardPaths>

#include <stdexcept>

namespace platform::linux {
namespace {

std::filesystem::path FileIn(const std::filesystem::path& folder, const std::string& name)
{
    // A slash or ".." would lead out of the folder, and the system would cut the name short at a
    // null character.
    if (name.empty() || name == "." || name == ".." || name.find('/') != name.npos || name.find('\0') != name.npos)
        throw std::invalid_argument("Not a plain file name: \"" + name + "\".");
    return folder / name;
}

} // namespace

std::filesystem::path DefaultPicturesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdString();
}

Task<> PicturesFolder::Write(std::string name, std::vector<uint8_t> content)
{
    // The lambda holds its own folder, name and content, so the work needs nothing of this
    // object's.
    return RunOnWorker([folder = m_folder, name = std::move(name), content = std::move(content)] {
        ReplaceFile(FileIn(folder, name), content);
    });
}

Task<std::vector<uint8_t>> PicturesFolder::Read(std::string name)
{
    return RunOnWorker([folder = m_folder, name = std::move(name)] { return ReadWholeFile(FileIn(folder, name)); });
}

} // namespace platform::linux
