@echo off
rem The exact strength of the computer's players; the window stays open until a key.
"%~dp0tarvino-sila.exe"
pause
