/*
 * Pairs the target path with a hidden temporary file beside it. open checks that the target is not
 * a folder and that its folder exists, then gives a stream on the temporary file. commit replaces
 * the target with that file. Call open before writing and commit only once writing is done.
 */
#include "OutputFile.h"

OutputFile::OutputFile (const juce::File& file)
    : target (file), temporary (file, juce::TemporaryFile::useHiddenFile)
{
}

juce::Result OutputFile::open (std::unique_ptr<juce::FileOutputStream>& stream) const
{
    const auto path = target.getFullPathName();

    if (target.isDirectory())
        return juce::Result::fail ("cannot write " + path + ": it is a folder");

    if (! target.getParentDirectory().isDirectory())
        return juce::Result::fail ("cannot write " + path + ": the folder " + target.getParentDirectory().getFullPathName()
                                   + " does not exist");

    stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    if (stream->failedToOpen())
        return juce::Result::fail ("cannot write " + path + " (" + stream->getStatus().getErrorMessage() + ")");

    return juce::Result::ok();
}

juce::Result OutputFile::commit() const
{
    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot replace " + target.getFullPathName());

    return juce::Result::ok();
}
