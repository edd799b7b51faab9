/*
 * Gives the launcher tests a settings directory of their own below a temporary home. Each name
 * goes through operator/ to become a path, and the writers pass that path through WithParents, so
 * a test needn't make folders first. The settings are one flattened BMessage in Preferences; a
 * bookmark is a file whose address and description are extended attributes.
 */
#include "tests/launcher/LauncherFolder.h"

#include "platform/storage/Node.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string WithParents(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    return path;
}

}  // namespace

std::string LauncherFolder::operator/(std::string_view name) const
{
    // Normalizing lets a name climb out of the folder: "../Lanternbar" becomes config/Lanternbar
    // itself, even if that doesn't exist yet.
    return (fHome.Path() / "config/Lanternbar" / name).lexically_normal();
}

void LauncherFolder::Write(std::string_view name, std::string_view contents) const
{
    WriteFile(WithParents(*this / name), contents);
}

void LauncherFolder::AddBookmark(const std::string& name, std::string_view address,
                                 std::string_view description) const
{
    Write("Bookmarks/" + name, "");
    BNode node(*this / ("Bookmarks/" + name));
    for (const auto& [attribute, text] :
         {std::pair("META:url", address), {"be:short_description", description}}) {
        // An empty text leaves its attribute out altogether.
        if (!text.empty() && node.WriteAttr(attribute, B_STRING_TYPE, AsBytes(text)) != B_OK)
            throw std::runtime_error("the temporary directory takes no extended attributes");
    }
}

void LauncherFolder::AddBookmarkLink(const std::string& name, const std::string& target) const
{
    fs::create_symlink(target, WithParents(*this / ("Bookmarks/" + name)));
}

void LauncherFolder::WriteSettings(const BMessage& settings) const
{
    Write("Preferences", AsText(settings.Flatten()));
}

BMessage LauncherFolder::ReadSettings() const
{
    BMessage settings;
    if (settings.Unflatten(AsBytes(ReadFile(*this / "Preferences"))) != B_OK)
        throw std::runtime_error("the settings file is malformed");
    return settings;
}
