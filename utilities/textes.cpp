/*
 * Holds the interface texts in one file-local table indexed by the entries of T, and hands them
 * out by reference. textes_anglais writes the whole table and also records the language name in
 * the shared state g; texte then only reads. Filling must therefore come before the first lookup
 * whose text matters, since until then the slots hold empty strings. Nothing here guards the table
 * against a fill running at the same time as a read.
 */
#include "utilities/textes.h"

#include "utilities/etat.h"

#include <array>

namespace kal {

namespace {
// Nombre stands last in T, so its value equals the number of real entries and sizes the table. A
// new entry must go before it, and no entry may be given an explicit value that leaves a gap or
// repeats an index.
std::array<QString, static_cast<int>(T::Nombre)> s_textes;
}

// The index is not checked, so passing T::Nombre would read one past the end. The reference points
// into the table itself: a later fill changes the text seen through it, so copy the string to keep
// the old one.
const QString& texte(T entree) { return s_textes[static_cast<int>(entree)]; }

void textes_anglais()
{
    g.langue_utilitaire = QStringLiteral("English");
    auto& t = s_textes;
    // Clears what an earlier fill left, so an entry without a mettre line below reads as empty
    // rather than keeping a stale text.
    t.fill(QString());
    // Captures the table by reference, so writes land in s_textes and not in a copy. The parameter
    // texte hides the function of that name inside the lambda. The bytes are decoded as UTF-8,
    // which matters as soon as a text has an accent.
    auto mettre = [&t](T e, const char* texte) { t[static_cast<int>(e)] = QString::fromUtf8(texte); };

    mettre(T::File, "File");
    mettre(T::Quiz, "Quiz");
    mettre(T::Intrder, "Intrder");
    mettre(T::FrequentWords, "Frequent words");
    mettre(T::SimilarWords, "Similar words");
    mettre(T::Instructions, "Instructions");
    mettre(T::Quit, "Quit");
    mettre(T::Toolbox, "Toolbox");
    mettre(T::CreationOfExternalFiles, "creation of external files for Tavoro");
    mettre(T::FileForTheQuiz, "file for the Quiz");
    mettre(T::FileForIntruder, "file for the exercise Intruder");
    mettre(T::FileForFrequentWords, "files of words for the exercise Frequent words");
    mettre(T::FileForSimilarWords, "external file for the exercise Similar words");
    mettre(T::FileWithInstructions, "file with Instructions");
    mettre(T::EnabledHelpMessages, "enabled help messages");
    // %1 is a QString::arg placeholder; texte returns it unreplaced, so the caller has to fill it
    // in.
    mettre(T::Version, "Version 3.5 for %1");
    mettre(T::Notice, "teacher's tools: files that Tavoro reads");

    mettre(T::Help, "Help");
    mettre(T::End, "End");
    mettre(T::Delete, "Delete");
    mettre(T::Save, "Save");
    mettre(T::RecordingError, "recording error ");
    mettre(T::ReadingError, "reading error ");
    mettre(T::SaveTheWords, "save the words ?");
    mettre(T::NoWordInTheList, "no word in the list!");
    mettre(T::OpenIntruderFile, "Open Intruder file ");
    mettre(T::Append, "Append");
    mettre(T::Replace, "Replace");
    mettre(T::DeleteQ, "Delete?");
    // Meant to be joined around a name: with "a.txt" between this entry and the next, the blanks
    // give "File a.txt don't exist!".
    mettre(T::FileBlank, "File ");
    mettre(T::DontExist, " don't exist!");

    mettre(T::Question, "question");
    mettre(T::TheQuizIncludes, "the quiz includes:");
    mettre(T::CorrectAnswer, "correct answer");
    mettre(T::WrongAnswers, "wrong answers");
    mettre(T::New, "New");
    mettre(T::OpenAQuiz, "Open a quiz");
    mettre(T::CreateAQuiz, "Create a quiz");
    mettre(T::SaveTheQuiz, "Save the quiz");
    mettre(T::PrintTheQuiz, "Print the quiz");
    mettre(T::QuestionsFromTheQuiz, "Questions from the quiz ");
    mettre(T::FiveQuestionsNeeded, "5 questions are needed!");
    mettre(T::SaveCurrentQuiz, "save current quiz?");
    mettre(T::QuestionNotValid, "this question is not valid!");
    // The limits quoted in these messages are plain text and enforce nothing; changing a limit in
    // an editor means changing its wording here too.
    mettre(T::Maxi50Questions, "Maxi 50 questions!");
    mettre(T::DeleteThisQuestion, "Delete this question: are you sure?");

    mettre(T::CreateIntruderFile, "Create Intruder file");
    mettre(T::SaveIntruderFile, "Save Intruder file");
    mettre(T::PrintFile, "Print file");
    mettre(T::NewTopic, "New topic");
    mettre(T::DeleteTopic, "Delete topic");
    mettre(T::Topic, "Topic");
    mettre(T::TopicOfTheList, "Topic of the list (first word)");
    mettre(T::ToCreateTheList, "To create the list, use edition field. Click a word to edit it.");
    mettre(T::DeleteTheClickedWord, "Delete the clicked word.");
    mettre(T::ReplaceTheClickedWord, "Replace the clicked word with the edition field");
    mettre(T::EditionField, "Edition field");
    mettre(T::AddTheWord, "Add the word of the edition field to the list of the words");
    mettre(T::Min4Topics, "min 4 topics per file are needed!");
    mettre(T::TwelveWordsPerTopic, "12 words are needed per topic!");
    mettre(T::WordsOfTheFile, "Words of the file ");

    mettre(T::DeleteWord, "Delete word");
    mettre(T::SaveFile, "Save file");
    mettre(T::OpenTextFile, "Open text file");
    mettre(T::ThreeFilesForEachText, "3 files (extension  .da1, da2 et da3) for each text ");
    mettre(T::ThirtyNineWordsMaximum, "39 words maximum!");
    mettre(T::DoubleClickOnWords, "double-click on words to be listed");
    mettre(T::DeleteSelectedWord, "delete selected word from the list: double-click also deletes it");
    mettre(T::WordsToBeSaved, "words to be saved");
    mettre(T::TextTooLong, "Text too long ! (maxi=1700 bytes)");
    mettre(T::TextTooShort, "Text too short ! (mini=100 bytes) ");

    mettre(T::RightButtonProhibited, "Right button prohibited!");
    mettre(T::ListOfGroups, "list of groups");
    mettre(T::NameOfTheInstructionsFile, "name of the instructions file:");
    mettre(T::Modify, "Modify");
    mettre(T::Instruction, "Instruction");
    mettre(T::InstructionNotAvailable, "Instruction not available or not valid!");
    mettre(T::InstructionGivenAtStart, "Instruction given at the start of Tavoro");
    mettre(T::SaveTheInstructions, "Save the Instructions?");
    mettre(T::InstructionsForTheGroup, "Intructions for the group: ");
    mettre(T::NoInstructionsForYourGroup, "There are no instructions for your goup!");

    mettre(T::FileColon, "File:");
    mettre(T::ExternalFileColon, "external file:");
    mettre(T::MissingWords, "missing words: ");
    mettre(T::Min6Series, "min 6 series are needed (6x6 words)");
    mettre(T::Maxi400Series, "maxi 400 series of 6 words!");
    // Both blanks count here and in the next entry: joined with 12 between them they give "
    // contains 12 series ".
    mettre(T::Contains, " contains ");
    mettre(T::Series, " series ");
}

} // namespace kal
