#pragma once

// The number of every text the program shows, named for its role. Text n
// is line n of a language file; the window reads texts 1 to 99 into its
// text table and the later ones into a table of their own. A number with
// two roles has a name for each. Numbers the program never shows (1, 25)
// have no name.
namespace Text {

enum Number : int {
    // Tooltips of the dressing panel.
    TipDressed = 2,
    TipWardrobe = 3,
    TipDeleteSkirt = 4,
    TipMoveLayerUp = 5,
    TipMoveLayerDown = 6,
    TipRemoveItem = 7,
    // DressItem's tooltip; after a wardrobe click it follows the item's name.
    TipDressItem = 8,
    MsgStoringItem = 9,
    // RemoveAllItems' tooltip: the part before "#NAME#", the figure's name,
    // a blank and the end.
    TipRemoveAllItemsStart = 10,
    TipRemoveAllItemsEnd = 11,

    // The project summary in ProjectInfos, and its accessible name.
    SummaryHeading = 12,
    SummaryFigureName = 13,
    SummaryItemCount = 14,
    SummaryOutfitCount = 16,

    // The label beside the help box: caption, tooltip and the box's
    // accessible name.
    HelpBoxCaption = 15,

    // The project panel.
    TipCreatProject = 17,
    TipDeleteProject = 18,
    MsgDefaultProjectUndeletable = 19,
    TipEnterProjectName = 20,
    MsgProjectWithoutName = 20,
    TipEnterLadyName = 21,
    MsgFigureWithoutName = 21,
    MsgNoBodyPictureChosen = 21,
    TipProjectFileList = 22,
    MsgProjectExists = 34,
    ProjectLabelCaption = 81,
    DollyLabelCaption = 82,
    BasePicCaption = 85,

    // The import panel.
    TipHarddrive = 23,
    TipSkirtFiles = 24,
    TipClothes = 26,
    TipSkirtRight = 27,
    TipSkirtLeft = 28,
    TipSkirtUp = 29,
    TipSkirtDown = 30,
    TipNameSkirt = 32,
    TipAddToWardrobe = 33,
    MsgItemWithoutName = 38,
    MsgItemExists = 39,
    TipPinkButton = 71,
    TipWhiteButton = 72,
    TipAutoButton = 73,

    // The three mode buttons.
    TipPlaygroundOnOff = 35,
    TipNewProject = 36,
    TipAddBMPItem = 37,

    // Outfits. Text 40 also names the outfit's name box for screen readers.
    MsgOutfitWithoutName = 40,
    MsgOutfitExists = 41,
    TipOutfitList = 42,
    TipSaveOutfit = 43,
    TipDeleteOutfit = 44,

    // The six lines of the welcome text; the last also names LetsGo.
    WelcomeLine1 = 45,
    WelcomeLine2 = 46,
    WelcomeLine3 = 47,
    WelcomeLine4 = 48,
    WelcomeLine5 = 49,
    WelcomeLine6 = 50,

    // The help text of each task, two lines each.
    HelpDressing1 = 60,
    HelpDressing2 = 61,
    HelpProjects1 = 62,
    HelpProjects2 = 63,
    HelpImport1 = 64,
    HelpImport2 = 65,

    // The playground arrows and the disk button that keeps their change.
    TipPicture1 = 74,
    TipPicture2 = 75,
    TipPicture3 = 76,
    TipPicture4 = 77,
    TipUpdateItem = 78,

    // The questions before a deletion; "#NAME#" names what would go.
    AskDeleteProject = 79,
    AskDeleteItem = 80,

    // The reorder buttons of the outfit list.
    TipMoveUpList = 83,
    TipMoveDownList = 84,

    // Texts this program added on numbers the language files left unused:
    // an older file may leave them empty, and the built-in wording shows.
    TextYes = 31,
    TextNo = 57,
    TextItemNewName = 58,
    TextQuestion = 59,
    TextMessages = 66,
    TextSaveFigure = 67,
    TextCopyFigure = 68,
    MsgFigureNotSaved = 69,
    MsgEnclosedKeyPixels = 70,
    MsgItemNotChanged = 51,
    MsgProjectNotDeleted = 52,
    MsgLeftoverNotRemoved = 53,
    // Said by a second start on a folder in use, before any window shows.
    MsgFolderInUse = 54,
    MsgCharactersDropped = 55,
    MsgFileUnreadable = 56,
    MsgProjectUnreadable = 86,
    MsgBodyPictureUnreadable = 87,
    MsgSettingsUnreadable = 88,
    MsgSettingsNotSaved = 89,
    MsgLanguageUnreadable = 90,
    MsgDefaultProjectMissing = 91,
    MsgItemTableNotSaved = 92,
    MsgPictureUnreadable = 93,
    MsgPictureTooLarge = 94,
    MsgItemNotStored = 95,
    MsgNameNotStorable = 96,
    MsgUnsafeProjectName = 97,
    MsgOutfitsNotSaved = 98,
    MsgProjectNotCreated = 99,

    // Texts after line 99 of the language files.
    MsgNotAPlainName = 100,
    MsgNotARegularFile = 101,
    MsgNameLikeOutfit = 102,
    MsgWardrobeNotWritable = 103,
    MsgLanguageWithoutTexts = 104,
    MsgNoLock = 105,
    MsgFigureSaved = 106,
    MsgFigureCopied = 107,
    MsgOutfitDeleted = 108,
    // Pictures brought in: the body-picture list's menu entry, the figure's
    // menu entry of the import's picture as it is, and what a drop or a copy
    // into the project folder is refused for.
    TextAddBodyPicture = 109,
    TextShowPictureAsItIs = 110,
    MsgDropOnePicture = 111,
    MsgBodyPictureTaken = 112,
    MsgNotBitmapOrPng = 113,
    MsgBodyPictureNotCopied = 114,
    // Renaming an item in place and copying it to another project, from
    // the menu of a wardrobe entry. "#PROJECT#" names the other project.
    TextRename = 115,
    TextCopyToProject = 116,
    MsgItemNameTooLong = 117,
    MsgItemRenamed = 118,
    MsgItemCopied = 119,
    MsgChangedSince = 120,
    MsgProjectNameTaken = 121,
    MsgProjectNotBack = 122,
    MsgTrashCopyLeft = 123,
    MsgItemInProjectAlready = 124,
    MsgProjectFilesUnusable = 125,
    MsgItemWithoutNewName = 126,
    MsgNotRenamed = 127,
    TextItemMenu = 128,
    MsgItemNotCopied = 129,
    // A file of the wrong kind where the program would write ("#NAME#":
    // the file), and a lock of another computer that is still in force
    // ("#NAME#": the computer, "#TIME#": when it took the folder).
    MsgNotOfItsKind = 130,
    AskTakeOverLock = 131,
    // What a file holds beyond what the program could have written there
    // is damage: left out, and said. "#NAME#" names the item or outfit.
    MsgItemCut = 140,
    MsgWardrobeCut = 141,
    MsgOutfitCut = 142,
    MsgItemTooLarge = 143,
    MsgOutfitsCut = 144,
    // Names the lists could not tell apart or Windows cannot hold, for
    // items, outfits, projects and body pictures alike; a project chosen
    // whose file gave nothing; a folder where a working file goes.
    MsgNameBlanks = 145,
    MsgNameHidden = 146,
    MsgNameWindowsDevice = 147,
    MsgProjectNotChosen = 148,
    MsgWorkingFileBlocked = 149,

    // What a new user meets: a picture larger than what is stored, what a
    // deletion took (Ctrl+Z brings it back), a nudge left when another item
    // is chosen, a name box at its limit ("#COUNT#" characters).
    MsgPictureCut = 150,
    MsgItemDeleted = 151,
    MsgProjectDeleted = 152,
    MsgNudgeNotKept = 153,
    MsgNameTooLong = 154,
    MsgEnclosedKeyPixel = 155,
    // The body-picture list's tooltip: how to add a picture of one's own.
    TipGetBodyPic = 156,
    // Dressing up: items behind the figure, their kinds (the menu's words
    // for them, no kind last), a random look, the worn list's menu
    // ("#NAME#": the item), and the side file of the marks.
    TextBehindFigure = 157,
    TextKind = 158,
    TextKindHat = 159,
    TextKindHair = 160,
    TextKindTop = 161,
    TextKindDress = 162,
    TextKindBottom = 163,
    TextKindShoes = 164,
    TextKindAccessory = 165,
    TextKindNone = 166,
    TextRandomLook = 167,
    TextWornMenu = 168,
    MsgMarksNotSaved = 169,

    // Said to a screen reader: the welcome's button by what it does, and
    // the changes that show no message ("#NAME#" names the item, outfit,
    // colour or place, "#NUMBER#" the layer counted from the bottom).
    SayBegin = 170,
    SayPutOn = 171,
    SayTakenOff = 172,
    SayLayer = 173,
    SayAllOff = 174,
    SayOutfitSaved = 175,
    SayKeyColour = 176,
    SayMoved = 177,
    SayPositionKept = 178,
    SayItemStored = 179,
    SayDeleted = 180,
    SayOutfitPutOn = 181,
    SayDressingPanel = 182,
    SayProjectPanel = 183,
    SayImportPanel = 184,
    SayLanguage = 185,

    // A doll shared as one file, a shared doll opened, the figure printed
    // as a paper doll: the menu entries, what came of it ("#NAME#": the
    // project or the file, "#PROJECT#" the project's new name), and why an
    // archive is refused ("#NAME#": its entry, or the archive itself).
    TextShareProject = 186,
    TextOpenSharedDoll = 187,
    TextPrintPaperDoll = 188,
    MsgProjectShared = 189,
    MsgSharedDollOpened = 190,
    MsgNotShared = 191,
    MsgSharedDollNotAdded = 192,
    MsgEntryNotPlainName = 193,
    MsgEntryNotFile = 194,
    MsgEntryTwice = 195,
    MsgEntryTooLarge = 196,
    MsgEntryMissing = 197,
    MsgEntryNotOfDoll = 198,
    AskSharedDollName = 199,

    // The kind in a wardrobe item's tooltip ("#NAME#": the kind), marks
    // that could not be read, a random look without kinds, and colour
    // variants: the menu entry, what became of one ("#NAME#": its name),
    // the questions on the way, and the colour words of a suggested name.
    TipKind = 200,
    TextColourVariant = 201,
    MsgMarksUnreadable = 202,
    MsgNoKinds = 203,
    MsgVariantStored = 204,
    MsgVariantNotStored = 205,
    TextVariantName = 206,
    MsgPickVariantColour = 207,
    TextVariantColour = 208,
    TextColourRed = 209,
    TextColourGreen = 210,
    TextColourBlue = 211,
    TextColourYellow = 212,
    TextColourGrey = 213,
    MsgNoVariantColour = 214,
    // Sharing a doll and printing it: the files a shared doll is in (the
    // dialogs' filter), the undo of an opened doll that could not take its
    // files out, and what printing did.
    TextSharedDollFiles = 215,
    MsgSharedDollNotTakenOut = 216,
    MsgPaperDollPrinted = 217,
    MsgPaperDollNotPrinted = 218,
};

}  // namespace Text
