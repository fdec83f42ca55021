@echo off
rem Tarvino against mistr, who plays best to win, with the coach in every turn of yours.
rem The game ends with a pause of its own; a window closing on a failure is held open.
"%~dp0tarvino.exe" --souper mistr --napoveda
if errorlevel 1 pause
