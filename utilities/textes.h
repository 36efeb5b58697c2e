// Kalmeno's interface texts: one fixed English text per entry, every
// caption and most messages of its forms. Entries are named after their
// text. Leading and trailing blanks matter: callers glue entries to file
// names and numbers.
#pragma once

#include <QString>

namespace kal {

enum class T {
    // Start form
    File, Quiz, Intrder, FrequentWords, SimilarWords, Instructions, Quit, Toolbox,
    CreationOfExternalFiles, FileForTheQuiz, FileForIntruder, FileForFrequentWords,
    FileForSimilarWords, FileWithInstructions, EnabledHelpMessages, Version, Notice,
    // Several editors
    Help, End, Delete, Save, RecordingError, ReadingError, SaveTheWords, NoWordInTheList,
    OpenIntruderFile, Append, Replace, DeleteQ, FileBlank, DontExist,
    // Quiz editor
    Question, TheQuizIncludes, CorrectAnswer, WrongAnswers, New, OpenAQuiz, CreateAQuiz,
    SaveTheQuiz, PrintTheQuiz, QuestionsFromTheQuiz, FiveQuestionsNeeded, SaveCurrentQuiz,
    QuestionNotValid, Maxi50Questions, DeleteThisQuestion,
    // Odd-one-out theme editor
    CreateIntruderFile, SaveIntruderFile, PrintFile, NewTopic, DeleteTopic, Topic,
    TopicOfTheList, ToCreateTheList, DeleteTheClickedWord, ReplaceTheClickedWord, EditionField,
    AddTheWord, Min4Topics, TwelveWordsPerTopic, WordsOfTheFile,
    // Function-word list editor
    DeleteWord, SaveFile, OpenTextFile, ThreeFilesForEachText, ThirtyNineWordsMaximum,
    DoubleClickOnWords, DeleteSelectedWord, WordsToBeSaved, TextTooLong, TextTooShort,
    // Group instructions editor
    RightButtonProhibited, ListOfGroups, NameOfTheInstructionsFile, Modify, Instruction,
    InstructionNotAvailable, InstructionGivenAtStart, SaveTheInstructions,
    InstructionsForTheGroup, NoInstructionsForYourGroup,
    // Similar-words series editor
    FileColon, ExternalFileColon, MissingWords, Min6Series, Maxi400Series, Contains, Series,
    Nombre
};

// Fills the table and sets langue_utilitaire ("English"). Called once by
// the frame's load.
void textes_anglais();

// The entry's text ("" before the table is filled).
const QString& texte(T entree);

} // namespace kal
