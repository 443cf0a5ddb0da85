// Hands the program's templates and icons to the dialog host.
#pragma once

// Makes the program's own templates and icons those of every dialog. Called
// once at start, before the first dialog is created.
void InstallProgramResources();
