#pragma once
#include <QString>

// The names of the project folder and of the files a project is made of.
// Each name is written here once; the handlers and the start-up sweep form
// every project file's name from these.
namespace ProjectFolder {

// The folder, inside the data folder, as the file layer's paths name it
// and as the handlers' names begin.
inline constexpr char kName[] = "Projects";
inline constexpr char kPrefix[] = "Projects\\";

// A project P is P + kProjectExtension; its item data, item table and
// outfit file are P with the other three endings.
inline constexpr char kProjectExtension[] = ".Project";
inline constexpr char kDataExtension[] = ".Data";
inline constexpr char kTableExtension[] = ".Table";
inline constexpr char kOutfitExtension[] = ".Outfit";
// P + kExtrasExtension holds what this program keeps of P's items beyond
// the four files (their marks behind the figure and their kinds); a program
// that does not know it never reads it.
inline constexpr char kExtrasExtension[] = ".Extras";
// The first line of every P + kExtrasExtension: what tells it from any
// other file of that name.
inline constexpr char kExtrasFirstLine[] = "#TAVOLIN_EXTRAS#";
// The four, in the order a new project writes them: the project file first.
inline constexpr const char* kProjectExtensions[] = {kProjectExtension, kDataExtension, kTableExtension,
                                                     kOutfitExtension};
// The files a new project does not make: each comes when it first has
// something to hold, and a project without it is a whole project. Their
// names are taken all the same while one of them is there, or a new
// project would take over what another left.
inline constexpr const char* kOptionalExtensions[] = {kExtrasExtension};
// The files beside the project file, in the order a deletion takes them:
// the three a new project makes, then the optional ones. Each goes with
// the project, is kept for the undo and comes back with it; one that is
// missing is passed over.
inline constexpr const char* kCompanionExtensions[] = {kDataExtension, kOutfitExtension, kTableExtension,
                                                       kExtrasExtension};

// The project opened when no other is: at the first start and after its
// project was deleted. It cannot be deleted itself.
inline constexpr char kDefaultProject[] = "Default.Project";

// The working files of the rewrites in the folder: of an item's update,
// of an item's deletion, and P + kOutfitWorkingExtension of P's outfits.
inline constexpr char kItemUpdateFile[] = "TMP.txt";
inline constexpr char kItemDeletionFile[] = "DummyData.txt";
inline constexpr char kOutfitWorkingExtension[] = ".txt";
// The working copy of a picture copied into the folder as a body picture.
inline constexpr char kBodyPictureCopyFile[] = "NewBodyPicture.tmp";

// The name of file inside the project folder of the data folder baseDir,
// in the handlers' form ("Projects\" + file).
inline QString path(const QString& baseDir, const QString& file)
{
    return baseDir + QLatin1String(kPrefix) + file;
}

// The name of project's file with the ending extension.
inline QString projectPath(const QString& baseDir, const QString& project, const char* extension)
{
    return path(baseDir, project + QLatin1String(extension));
}

}  // namespace ProjectFolder
