@echo off
rem The statistics of your record of finished games; the window stays open until a key.
"%~dp0tarvino.exe" --statistiky
pause
